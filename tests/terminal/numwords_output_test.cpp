// numwords with standard descriptors that are closed, full or slow: a message and a status,
// never a hang or a spin.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/shell_command.h"

namespace {

const std::string numwords = NUMWORDS_PATH;

// Runs `redirections` with numwords through sh (with a bound, should it hang), and gives its
// exit status and what it wrote to standard error.
int run_redirected(const std::string& redirections, std::string& errors) {
    std::string command = "err=$(mktemp); printf e7 | timeout 20 " + numwords + " " + redirections +
                          " 2>\"$err\"; echo $?; cat \"$err\"; rm -f \"$err\"";
    std::string out = run_command(command);
    size_t end = out.find('\n');
    errors = end == std::string::npos ? "" : out.substr(end + 1);
    return end == std::string::npos ? -1 : atoi(out.substr(0, end).c_str());
}

TEST(numwords_output, a_failed_write_is_a_message_and_status_1) {
    struct case_ {
        const char* redirections;
        const char* message;
    } cases[] = {
        {">/dev/full", "numwords: cannot write standard output: No space left on device\n"},
        {">&-", "numwords: cannot write standard output: Bad file descriptor\n"},
        {"<&- >&-", "numwords: cannot write standard output: Bad file descriptor\n"},
    };
    for (const case_& c : cases) {
        std::string errors;
        EXPECT_EQ(run_redirected(c.redirections, errors), 1) << c.redirections;
        EXPECT_EQ(errors, c.message) << c.redirections;
    }
}

TEST(numwords_output, closed_input_is_the_end_of_the_input) {
    std::string errors;
    EXPECT_EQ(run_redirected("<&- >/dev/null", errors), 0) << "not 124: it did not wait";
    EXPECT_EQ(errors, "");
}

// The state letter of process `pid` (R running, S sleeping, ...).
char process_state(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

TEST(numwords_output, a_full_non_blocking_output_is_waited_on_not_spun_on) {
    char input_path[] = "/tmp/numwords-input-XXXXXX";
    int input = mkstemp(input_path);
    ASSERT_GE(input, 0);
    std::string keys = "e";
    for (int i = 0; i < 2000; ++i)
        keys += "1\n";
    ASSERT_EQ(write(input, keys.data(), keys.size()), ssize_t(keys.size()));
    lseek(input, 0, SEEK_SET);
    unlink(input_path);

    int output[2];
    ASSERT_EQ(pipe(output), 0);
    fcntl(output[1], F_SETFL, fcntl(output[1], F_GETFL) | O_NONBLOCK);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(input, 0);
        dup2(output[1], 1);
        close(output[0]);
        execl(numwords.c_str(), numwords.c_str(), (char*)nullptr);
        _exit(127);
    }
    close(input);
    close(output[1]);
    // Nobody reads: the pipe fills, and then the program must sleep until it takes more.
    int queued = 0;
    for (int i = 0; i < 500 && queued < 60000; ++i) {
        usleep(10000);
        ioctl(output[0], FIONREAD, &queued);
    }
    EXPECT_GE(queued, 60000) << "the output filled";
    // It may still finish a screen before it comes to wait; a spinning one never sleeps.
    for (int i = 0; i < 500 && process_state(pid) != 'S'; ++i)
        usleep(10000);
    int sleeping = 0;
    for (int i = 0; i < 20; ++i) {
        sleeping += process_state(pid) == 'S';
        usleep(10000);
    }
    EXPECT_EQ(sleeping, 20) << "asleep while the output is full, not running";
    kill(pid, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 1000 && ended == 0; ++i) {
        ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0)
            usleep(10000);
    }
    if (ended == 0) { // it does not end: stop it, so the fault fails the test, not the run
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 143)
        << "a signal still ends the run while it waits to write";
    close(output[0]);
}

} // namespace

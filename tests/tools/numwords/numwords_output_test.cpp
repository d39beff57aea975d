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

#include "tests/support/run_program.h"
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

// numwords </dev/null | head -1, and numwords with keys for many screens into a reader that
// takes one line: as numspell and coreutils end when their reader has gone, quietly (killed by
// SIGPIPE, or status 141) where SIGPIPE was left alone, and with a message and status 1 where
// it was ignored at start.
TEST(numwords_output, a_reader_that_goes_away_ends_the_run_quietly) {
    std::string many_screens = "e";
    for (int i = 0; i < 2000; ++i)
        many_screens += "1\n";
    for (const std::string& keys : {std::string(), many_screens}) {
        for (bool ignore_sigpipe : {false, true}) {
            char input_path[] = "/tmp/numwords-input-XXXXXX";
            char error_path[] = "/tmp/numwords-errors-XXXXXX";
            int input = mkstemp(input_path);
            int errors = mkstemp(error_path);
            ASSERT_TRUE(input >= 0 && errors >= 0);
            ASSERT_EQ(write(input, keys.data(), keys.size()), ssize_t(keys.size()));
            lseek(input, 0, SEEK_SET);
            int output[2];
            ASSERT_EQ(pipe(output), 0);
            if (keys.empty())
                close(output[0]); // gone before the first screen
            pid_t pid = start_program(numwords, {}, input, output[1], errors, ignore_sigpipe);
            close(input);
            close(errors);
            close(output[1]);
            if (!keys.empty()) {
                char c = 0;
                while (read(output[0], &c, 1) == 1 && c != '\n') {
                }
                close(output[0]);
            }
            int status = 0;
            waitpid(pid, &status, 0);
            std::string said = read_file(error_path);
            unlink(input_path);
            unlink(error_path);
            std::string label = (keys.empty() ? "closed at start" : "after a line") +
                                std::string(ignore_sigpipe ? ", SIGPIPE ignored" : "");
            if (ignore_sigpipe) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << label;
                EXPECT_EQ(said, "numwords: cannot write standard output: Broken pipe\n") << label;
            } else {
                bool by_sigpipe = (WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) ||
                                  (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE);
                EXPECT_TRUE(by_sigpipe) << label << ": status " << status;
                EXPECT_EQ(said, "") << label;
            }
        }
    }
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

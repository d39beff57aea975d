// A built program run with chosen standard streams and arguments, and what it wrote.
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

pid_t start_program(const std::string& path, const std::vector<std::string>& args, int in, int out,
                    int err, bool ignore_sigpipe, int keep, const std::string& display) {
    pid_t child = fork();
    if (child == 0) {
        // An ignored signal stays ignored across execv, so the default is set explicitly too;
        // otherwise the child would inherit whatever the test runner has.
        signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Runs after the dup2 calls, so the originals are closed as well. A pipe end left open in
        // the child could keep a reader from ever seeing the end of the data.
        for (int fd = 3; fd < 64; ++fd)
            if (fd != keep)
                close(fd);
        if (!display.empty())
            setenv("DISPLAY", display.c_str(), 1);
        // The pointers borrow from `path` and `args`, which live until execv replaces the process;
        // the list must end in a null pointer.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(path.c_str()));
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // _exit leaves the parent's copied stdio buffers unwritten and its exit handlers uncalled.
        // 127 is the status a shell gives for a command it cannot find.
        _exit(127);
    }
    return child;
}

run_result run_program(const std::string& path, const std::vector<std::string>& args,
                       const std::string& input) {
    char dir[] = "/tmp/numwords_run.XXXXXX";
    if (mkdtemp(dir) == nullptr)
        return run_result{"", "cannot make a temporary folder", -1};
    std::string in_path = std::string(dir) + "/in", out_path = std::string(dir) + "/out",
                err_path = std::string(dir) + "/err";
    // The temporary stream closes at the end of the statement, so the input is written out before
    // the file is opened for the child.
    std::ofstream(in_path, std::ios::binary) << input;

    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = start_program(path, args, in, out, err);
    close(in);
    close(out);
    close(err);
    int wait_status = 0;
    waitpid(child, &wait_status, 0);
    // Read after waitpid, when the child has finished writing.
    run_result r{read_file(out_path), read_file(err_path),
                 WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1};
    // The files go first because rmdir removes empty folders only.
    unlink(in_path.c_str());
    unlink(out_path.c_str());
    unlink(err_path.c_str());
    rmdir(dir);
    return r;
}

int64_t now_ms() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

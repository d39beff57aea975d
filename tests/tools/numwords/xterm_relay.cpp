// Runs a program on a pseudo-terminal of its own inside the terminal it is started in (xterm,
// for the tests), passing bytes both ways, so the program talks to the real terminal while a
// test types keys into it through a named pipe and reads a copy of everything it wrote.
//
//   xterm_relay KEYS OUTPUT STATUS PROGRAM
//
// KEYS: a named pipe whose bytes are typed; OUTPUT: the program's output, as written; STATUS:
// the program's exit status, written when it ends.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <initializer_list>

namespace {

bool write_all(int fd, const char* bytes, ssize_t length) {
    while (length > 0) {
        ssize_t n = write(fd, bytes, size_t(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes += n;
        length -= n;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: xterm_relay KEYS OUTPUT STATUS PROGRAM\n");
        return 2;
    }
    struct winsize size {};
    ioctl(0, TIOCGWINSZ, &size);
    struct termios saved {};
    bool terminal = tcgetattr(0, &saved) == 0;
    if (terminal) {
        struct termios raw = saved;
        cfmakeraw(&raw);
        tcsetattr(0, TCSANOW, &raw);
    }
    int keys = open(argv[1], O_RDWR | O_NONBLOCK); // read-write: no end when a writer closes
    FILE* output = fopen(argv[2], "wb");
    if (keys < 0 || output == nullptr)
        return 1;
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) {
        execl(argv[4], argv[4], static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return 1;
    for (;;) {
        struct pollfd fds[3] = {{master, POLLIN, 0}, {0, POLLIN, 0}, {keys, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0 && errno != EINTR)
            break;
        char bytes[65536];
        if (fds[0].revents != 0) {
            ssize_t n = read(master, bytes, sizeof(bytes));
            if (n <= 0)
                break; // the program has ended
            fwrite(bytes, 1, size_t(n), output);
            fflush(output);
            write_all(1, bytes, n);
        }
        for (int from : {1, 2}) {
            if ((fds[from].revents & POLLIN) == 0)
                continue;
            ssize_t n = read(fds[from].fd, bytes, sizeof(bytes));
            if (n > 0)
                write_all(master, bytes, n);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (terminal)
        tcsetattr(0, TCSANOW, &saved);
    FILE* status_file = fopen(argv[3], "w");
    if (status_file != nullptr) {
        fprintf(status_file, "%d\n",
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        fclose(status_file);
    }
    return 0;
}

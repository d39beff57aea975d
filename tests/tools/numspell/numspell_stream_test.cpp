// numspell's reading and writing: lines across block ends, failed writes, non-blocking
// descriptors, and the order of messages and lines.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace {

// A file in /tmp that is removed with the object.
struct temp_file {
    std::string path;
    int fd;
    explicit temp_file(const std::string& content = "") {
        char name[] = "/tmp/numspell_stream_test.XXXXXX";
        fd = mkstemp(name);
        path = name;
        write_bytes(fd, content);
    }
    ~temp_file() {
        close(fd);
        unlink(path.c_str());
    }
    int open_read() const { return open(path.c_str(), O_RDONLY); }
    std::string content() const { return read_file(path); }
    static void write_bytes(int fd, const std::string& bytes) {
        for (size_t at = 0; at < bytes.size();) {
            ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
            ASSERT_GT(n, 0);
            at += size_t(n);
        }
    }
};

struct pipe_ends {
    int read_end, write_end;
    pipe_ends() {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        read_end = ends[0];
        write_end = ends[1];
    }
};

pid_t start_numspell(const std::vector<std::string>& args, int in, int out, int err,
                     bool ignore_sigpipe = false) {
    return start_program(NUMSPELL_PATH, args, in, out, err, ignore_sigpipe);
}

int wait_for(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

int exit_status(int wait_status) {
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

// Runs numspell on `input` from a file, standard output and error to files of their own, or
// both to one file (the combined text is then in `out`).
run_result run_from_file(const std::vector<std::string>& args, const std::string& input,
                         bool one_file = false) {
    if (!one_file)
        return run_program(NUMSPELL_PATH, args, input);
    temp_file in(input), out;
    int in_fd = in.open_read();
    int status = wait_for(start_numspell(args, in_fd, out.fd, out.fd));
    close(in_fd);
    return {out.content(), "", exit_status(status)};
}

std::string rejection(const std::string& text) {
    return "numspell: '" + text + "': not a whole number from 0 to 2147483647\n";
}

// Writes "1\n" into `fd` until it is refused (the reader has gone) or `limit` bytes are in;
// returns how many bytes went in.
size_t write_ones(int fd, size_t limit) {
    std::string block;
    for (int i = 0; i < 32768; ++i)
        block += "1\n";
    size_t written = 0;
    while (written < limit) {
        ssize_t n = write(fd, block.data(), block.size());
        if (n <= 0)
            break;
        written += size_t(n);
    }
    close(fd);
    return written;
}

class numspell_stream : public ::testing::Test {
protected:
    void SetUp() override { signal(SIGPIPE, SIG_IGN); } // the test's own writes into pipes
};

TEST_F(numspell_stream, lines_of_every_kind_from_standard_input) {
    // Digits-only lines take a path of their own; everything else goes through the reader.
    struct case_ {
        const char* line;
        const char* out; // the output line, or nullptr for a rejected line
    } cases[] = {
        {"0", ""},
        {"7", "seven"},
        {"2147483647", "two billions, one hundred and fourty-seven millions, four hundred and "
                       "eighty-three thousand, six hundred and fourty-seven"},
        {"2147483648", nullptr},
        {"4294967297", nullptr},
        {"9999999999", nullptr},
        {"0000000009", "nine"},
        {"00000000009", "nine"},
        {"12\r", "twelve"},
        {"12\r\r", nullptr},
        {"\r", nullptr},
        {"1\r2", nullptr},
        {"", nullptr},
        {" 5", "five"},
        {"5 ", "five"},
        {"\t5\t", "five"},
        {"+5", nullptr},
        {"-0", nullptr},
        {"5x", nullptr},
        {"x5", nullptr},
        {"1 000", nullptr},
    };
    std::string input, out, err;
    for (const case_& c : cases) {
        input += std::string(c.line) + "\n";
        out += std::string(c.out != nullptr ? c.out : "") + "\n";
        if (c.out == nullptr) {
            std::string text = c.line, quoted;
            if (!text.empty() && text.back() == '\r')
                text.pop_back(); // part of the line end
            for (const char* p = text.c_str(); *p != 0; ++p)
                quoted += *p == '\r' ? std::string("\\r") : *p == '\t' ? "\\t" : std::string(1, *p);
            err += rejection(quoted);
        }
    }
    run_result r = run_from_file({"en"}, input);
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.status, 1);

    // The same lines in the reader's hands, one argument each, give the same lines.
    std::vector<std::string> args = {"en"};
    for (const case_& c : cases) {
        std::string line = c.line;
        if (!line.empty() && line.back() == '\r')
            line.pop_back(); // only a line read from input ends in CR LF
        args.push_back(line);
    }
    EXPECT_EQ(run_from_file(args, "").out, out);
}

TEST_F(numspell_stream, standard_wording_lines_of_every_kind) {
    // The common lines (a minus sign and up to 18 digits) take a path of their own; the rest,
    // leading zeros past 18 digits among them, go through the reader: both give the same.
    const char* lines[] = {"0",
                           "-0",
                           "7",
                           "-7",
                           "999999999999999999",
                           "-999999999999999999",
                           "1000000000000000000",
                           "123456789012345678",
                           "12345678901234567",
                           "1234567890123456",
                           "12345678901",
                           "0000000000000000000000000000042",
                           "-0000000000000000000000000000042",
                           "12\r",
                           " -12",
                           "-",
                           "--1",
                           "x"};
    std::string input;
    std::vector<std::string> args = {"--wording=standard", "en"};
    for (const char* line : lines) {
        input += std::string(line) + "\n";
        std::string arg = line;
        if (!arg.empty() && arg.back() == '\r')
            arg.pop_back();
        args.push_back(arg);
    }
    run_result from_lines = run_from_file({"--wording=standard", "en"}, input);
    run_result from_args = run_from_file(args, "");
    EXPECT_EQ(from_lines.out, from_args.out);
    EXPECT_EQ(from_lines.err, from_args.err);
    EXPECT_EQ(from_lines.status, 1);
    EXPECT_EQ(from_lines.out.rfind("zero\nzero\nseven\nminus seven\n", 0), 0u);
    EXPECT_NE(from_lines.out.find("\nforty-two\nminus forty-two\ntwelve\nminus twelve\n\n\n\n"),
              std::string::npos);
    EXPECT_NE(from_lines.out.find("\n\none hundred twenty-three quadrillion"), std::string::npos);
}

TEST_F(numspell_stream, line_ends_anywhere_in_the_input_are_found) {
    // Lines of every length from 1 to 200 bytes, so that their ends fall at every place of
    // the line-end scan and some lines span several of its 64-byte steps; runs of empty lines
    // between them. Leading zeros keep each worth 5, the long ones through the reader.
    for (const char* wording : {"--wording=program", "--wording=standard"}) {
        std::string input, out;
        for (int length = 1; length <= 200; ++length) {
            input += std::string(size_t(length - 1), '0') + "5" + (length % 3 == 0 ? "\r\n" : "\n");
            out += "five\n";
            if (length % 17 == 0) {
                input += "\n\n";
                out += "\n\n";
            }
        }
        run_result r = run_from_file({wording, "en"}, input);
        EXPECT_EQ(r.out, out) << wording;
        EXPECT_EQ(r.status, 1) << wording; // the empty lines
    }
}

TEST_F(numspell_stream, the_last_line_may_lack_its_line_end) {
    struct case_ {
        const char* input;
        const char* out;
        std::string err;
    } cases[] = {
        {"3", "three\n", ""},
        {"1\n3\r", "one\nthree\n", ""},
        {"1\n3x", "one\n\n", rejection("3x")},
        {"1\n\r", "one\n\n", rejection("")},
    };
    for (const case_& c : cases) {
        run_result r = run_from_file({"en"}, c.input);
        EXPECT_EQ(r.out, c.out) << c.input;
        EXPECT_EQ(r.err, c.err) << c.input;
    }
}

TEST_F(numspell_stream, lines_longer_than_a_block_are_read_through) {
    constexpr size_t block = 1 << 20; // numspell reads its input in blocks of this size
    struct case_ {
        std::string line;
        const char* out;
        std::string quote; // of the message, empty for none
    } cases[] = {
        {std::string(3 * block, '7'), "", std::string(40, '7')},
        {std::string(3 * block, '0') + "12", "twelve", ""},
        // A CR at a block's end, then the LF that makes it a line end, or more text.
        {std::string(block - 2, '0') + "5\r", "five", ""},
        {std::string(block - 1, '0') + "\rx", "", std::string(40, '0')},
        {std::string(2 * block - 1, ' ') + "\r\r", "", std::string(40, ' ')},
    };
    for (const case_& c : cases) {
        run_result r = run_from_file({"en"}, "1\n" + c.line + "\n2\n");
        EXPECT_EQ(r.out, "one\n" + std::string(c.out) + "\ntwo\n") << c.line.size();
        EXPECT_EQ(r.err, c.quote.empty() ? "" : rejection(c.quote)) << c.line.size();
    }
}

TEST_F(numspell_stream, input_in_small_pieces_gives_the_same_lines) {
    // Lines cut anywhere by the reads, a CR LF cut between CR and LF included.
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        if (i % 7 == 0)
            input.append(" ").append(std::to_string(i * 7919)).append("\r\n");
        else if (i % 11 == 0)
            input.append("x").append(std::to_string(i)).append("\n");
        else
            input.append(std::to_string(i * 104729)).append("\n");
    }
    run_result whole = run_from_file({"fr"}, input);

    pipe_ends in;
    temp_file out, err;
    pid_t child = start_numspell({"fr"}, in.read_end, out.fd, err.fd);
    close(in.read_end);
    for (size_t at = 0; at < input.size();) {
        size_t piece = 1 + (at * 7) % 13;
        piece = std::min(piece, input.size() - at);
        ASSERT_EQ(write(in.write_end, input.data() + at, piece), ssize_t(piece));
        at += piece;
        if (at % 5 == 0)
            std::this_thread::yield();
    }
    close(in.write_end);
    EXPECT_EQ(exit_status(wait_for(child)), whole.status);
    EXPECT_EQ(out.content(), whole.out);
    EXPECT_EQ(err.content(), whole.err);
}

TEST_F(numspell_stream, a_failed_write_ends_the_run_at_once) {
    // yes 1 | numspell en >/dev/full: the run must stop at the first failed write, not read on.
    constexpr size_t limit = size_t(256) << 20;
    pipe_ends in;
    int full = open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    temp_file err;
    pid_t child = start_numspell({"en"}, in.read_end, full, err.fd);
    close(in.read_end);
    close(full);
    size_t written = write_ones(in.write_end, limit);
    EXPECT_EQ(exit_status(wait_for(child)), 1);
    EXPECT_LT(written, limit) << "numspell read its whole input after the write failed";
    EXPECT_EQ(err.content(), "numspell: cannot write standard output: No space left on device\n");
}

TEST_F(numspell_stream, a_reader_that_goes_away_ends_the_run) {
    // yes 1 | numspell en | head -1, with SIGPIPE as the shell leaves it and ignored.
    for (bool ignore_sigpipe : {false, true}) {
        constexpr size_t limit = size_t(256) << 20;
        pipe_ends in, out;
        temp_file err;
        pid_t child = start_numspell({"en"}, in.read_end, out.write_end, err.fd, ignore_sigpipe);
        close(in.read_end);
        close(out.write_end);
        std::future<size_t> written =
            std::async(std::launch::async, write_ones, in.write_end, limit);
        char first[4] = {};
        ASSERT_EQ(read(out.read_end, first, 4), 4);
        EXPECT_EQ(std::string(first, 4), "one\n");
        close(out.read_end);
        int status = wait_for(child);
        EXPECT_LT(written.get(), limit) << ignore_sigpipe;
        if (ignore_sigpipe) {
            EXPECT_EQ(exit_status(status), 1);
            EXPECT_EQ(err.content(), "numspell: cannot write standard output: Broken pipe\n");
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
        }
    }
}

TEST_F(numspell_stream, every_write_is_checked) {
    const std::vector<std::string> cases[] = {{"--help"}, {"en", "5"}, {"--cp437", "sq", "1"}};
    for (const auto& args : cases) {
        temp_file in, err;
        int full = open("/dev/full", O_WRONLY);
        int in_fd = in.open_read();
        int status = wait_for(start_numspell(args, in_fd, full, err.fd));
        close(full);
        close(in_fd);
        EXPECT_EQ(exit_status(status), 1) << args[0];
        EXPECT_NE(err.content().find("No space left on device"), std::string::npos) << args[0];
    }
}

TEST_F(numspell_stream, lines_go_out_before_waiting_for_more_input) {
    // tail -f log | numspell en: a line's words must not wait for the end of the input.
    pipe_ends in, out;
    temp_file err;
    pid_t child = start_numspell({"en"}, in.read_end, out.write_end, err.fd);
    close(in.read_end);
    close(out.write_end);
    temp_file::write_bytes(in.write_end, "1\n");
    pollfd ready{out.read_end, POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 60000), 1) << "the words of 1 waited for the end of the input";
    char first[16] = {};
    EXPECT_EQ(read(out.read_end, first, sizeof(first)), 4);
    EXPECT_EQ(std::string(first), "one\n");
    temp_file::write_bytes(in.write_end, "2\n");
    close(in.write_end);
    EXPECT_EQ(exit_status(wait_for(child)), 0);
    char rest[16] = {};
    EXPECT_EQ(read(out.read_end, rest, sizeof(rest)), 4);
    EXPECT_EQ(std::string(rest), "two\n");
    close(out.read_end);
}

TEST_F(numspell_stream, a_failed_read_is_reported_once) {
    int directory = open("/", O_RDONLY); // reading it fails with EISDIR
    ASSERT_GE(directory, 0);
    temp_file out, err;
    int status = wait_for(start_numspell({"en"}, directory, out.fd, err.fd));
    close(directory);
    EXPECT_EQ(exit_status(status), 1);
    EXPECT_EQ(out.content(), "");
    EXPECT_EQ(err.content(), "numspell: cannot read standard input: Is a directory\n");
}

TEST_F(numspell_stream, a_non_blocking_input_is_waited_for) {
    pipe_ends in;
    ASSERT_EQ(fcntl(in.read_end, F_SETFL, O_NONBLOCK), 0);
    temp_file out, err;
    pid_t child = start_numspell({"it"}, in.read_end, out.fd, err.fd);
    close(in.read_end);
    // numspell finds the pipe empty at first, and again between the pieces.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    temp_file::write_bytes(in.write_end, "1\n2");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    temp_file::write_bytes(in.write_end, "1\n3\n");
    close(in.write_end);
    EXPECT_EQ(exit_status(wait_for(child)), 0);
    EXPECT_EQ(out.content(), "uno\nventuno\ntre\n");
    EXPECT_EQ(err.content(), "");
}

TEST_F(numspell_stream, a_non_blocking_output_is_waited_for) {
    std::string input;
    for (int i = 0; i < 100000; ++i)
        input += std::to_string(i * 21467) + "\n";
    run_result expected = run_from_file({"sq"}, input);
    ASSERT_GT(expected.out.size(), size_t(4) << 20); // much more than a pipe holds

    temp_file in(input), err;
    pipe_ends out;
    ASSERT_EQ(fcntl(out.write_end, F_SETFL, O_NONBLOCK), 0);
    int in_fd = in.open_read();
    pid_t child = start_numspell({"sq"}, in_fd, out.write_end, err.fd);
    close(in_fd);
    close(out.write_end);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the pipe fill up
    std::string got;
    char chunk[65536];
    for (ssize_t n; (n = read(out.read_end, chunk, sizeof(chunk))) > 0;)
        got.append(chunk, size_t(n));
    close(out.read_end);
    EXPECT_EQ(exit_status(wait_for(child)), 0);
    EXPECT_EQ(got.size(), expected.out.size());
    EXPECT_TRUE(got == expected.out);
    EXPECT_EQ(err.content(), "");
}

TEST_F(numspell_stream, messages_and_lines_stay_in_order_in_one_file) {
    run_result r = run_from_file({"en"}, "1\nx\n2\n\n3\n", true);
    EXPECT_EQ(r.out, "one\n" + rejection("x") + "\ntwo\n" + rejection("") + "\nthree\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(numspell_stream, a_message_goes_out_no_later_than_its_line) {
    // (echo x; seq 1 3000000) | numspell en 2>err | head -1, and numspell ended by SIGTERM
    // while it waits for more input: the empty line of "x" went out, so its message did too.
    for (int signal_number : {SIGPIPE, SIGTERM}) {
        pipe_ends in, out;
        temp_file err;
        pid_t child = start_numspell({"en"}, in.read_end, out.write_end, err.fd);
        close(in.read_end);
        close(out.write_end);
        std::string first = "x\n1\n";
        temp_file::write_bytes(in.write_end, first);
        char got[5] = {};
        for (size_t at = 0; at < 5;) {
            ssize_t n = read(out.read_end, got + at, 5 - at);
            ASSERT_GT(n, 0) << signal_number;
            at += size_t(n);
        }
        EXPECT_EQ(std::string(got, 5), "\none\n");
        if (signal_number == SIGPIPE) {
            close(out.read_end);
            size_t written = write_ones(in.write_end, size_t(256) << 20);
            EXPECT_LT(written, size_t(256) << 20);
        } else {
            kill(child, SIGTERM);
        }
        int status = wait_for(child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_EQ(err.content(), rejection("x")) << signal_number;
        if (signal_number == SIGTERM) {
            close(in.write_end);
            close(out.read_end);
        }
    }
}

TEST_F(numspell_stream, messages_beyond_a_block_of_them_are_all_written_in_order) {
    // Messages of several MiB, standard error a file of its own: collected in blocks, each
    // written when full and the last at the end, none lost or out of order.
    std::string input, err;
    for (int i = 0; i < 60000; ++i) {
        std::string text = std::string("x").append(std::to_string(i)).append(30, 'y');
        input.append(text).append("\n").append(std::to_string(i % 10)).append("\n");
        err += rejection(text);
    }
    run_result r = run_from_file({"en"}, input);
    EXPECT_EQ(r.err.size(), err.size());
    EXPECT_TRUE(r.err == err);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2 * 60000);
    EXPECT_EQ(r.status, 1);
}

TEST_F(numspell_stream, many_rejected_lines_take_few_writes) {
    // Neither a write for each message nor a flush of the lines before it, whether standard
    // output and error are files of their own or one file.
    if (system("strace -V >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "strace is not installed";
    for (bool one_file : {false, true}) {
        temp_file in(std::string(20000, '\n')), trace, out, err;
        // LeakSanitizer cannot run under a tracer (it says so on standard error).
        std::string command = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e trace=write -o " +
                              trace.path + " " + NUMSPELL_PATH + " en <" + in.path + " >" +
                              out.path + (one_file ? " 2>&1" : " 2>" + err.path);
        int status = system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 1 || trace.content().empty())
            GTEST_SKIP() << "strace cannot trace here";
        std::string writes = trace.content();
        size_t count = 0;
        for (size_t at = 0; (at = writes.find("write(", at)) != std::string::npos; ++at)
            ++count;
        std::string lines = one_file ? out.content() : out.content() + err.content();
        EXPECT_EQ(lines.size(), 20000 * (1 + rejection("").size())) << one_file;
        EXPECT_LT(count, 40u) << one_file;
    }
}

} // namespace

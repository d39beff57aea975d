// Standard input and output through DOS: the number typed as a line, the start-up message.
#include "platform/console.h"

#include "platform/bios/bios.h"
#include "platform/bios/breaks.h"
#include "platform/video.h"

namespace {

constexpr uint8_t ioctl_function = 0x44; // AL 0: get device information, 1: set it
constexpr uint8_t read_function = 0x3F;
constexpr uint8_t write_function = 0x40;
constexpr uint16_t standard_input = 0, standard_output = 1;
constexpr uint16_t is_device = 0x80, is_console_input = 0x01;
constexpr uint8_t read_key_function = 0x00; // INT 16h

constexpr char backspace = 0x08, carriage_return = '\r', line_feed = '\n', end_of_file = 0x1A;
// DOS's line input takes this many characters; the rest of a longer line is only counted.
constexpr int32_t line_input_limit = 127;

// Reads one byte of a redirected standard input; false at its end.
bool read_file_byte(char& byte) {
    bios_registers r = call_bios(dos_interrupt, {.ax = high_low(read_function, 0),
                                                 .bx = standard_input,
                                                 .cx = 1,
                                                 .dx = uint16_t(uintptr_t(&byte))});
    return (r.flags & carry_flag) == 0 && r.ax == 1;
}

void write_bytes(const char* bytes, uint16_t count) {
    call_bios(dos_interrupt, {.ax = high_low(write_function, 0),
                              .bx = standard_output,
                              .cx = count,
                              .dx = uint16_t(uintptr_t(bytes))});
}

} // namespace

console_line read_console_line(char* field, int16_t size) {
    // From the console the keys are taken from the BIOS one by one and echoed here, where the
    // program writes text in every mode: DOS's own echo goes through the BIOS's teletype,
    // which does not know the Hercules card's graphics. A redirected input is read through
    // DOS as it stands, and its end is the end of the input.
    bios_registers info =
        call_bios(dos_interrupt, {.ax = high_low(ioctl_function, 0), .bx = standard_input});
    uint16_t device = info.dx & 0xFF;
    bool console =
        (info.flags & carry_flag) == 0 && (device & is_device) && (device & is_console_input);

    int16_t room = size > 0 ? int16_t(size - 1) : 0;
    int16_t stored = 0;
    int32_t count = 0;
    bool any = false, ended = false;
    for (;;) {
        char c;
        if (console) {
            c = char(check_break(
                call_bios(keyboard_interrupt, {.ax = high_low(read_key_function, 0)}).ax));
        } else if (!read_file_byte(c) || c == end_of_file) {
            ended = true;
            break;
        }
        any = true;
        if (console ? c == carriage_return : c == line_feed)
            break;
        if (c == 0 || uint8_t(c) == 0xE0 || c == carriage_return || c == line_feed)
            continue; // keys without a character, and the CR of a CR LF
        if (c == backspace) {
            if (count > 0) {
                if (count <= line_input_limit) {
                    text_position at = get_text_position();
                    set_text_position(at.row, int16_t(at.column - 1));
                    out_text(" ");
                    set_text_position(at.row, int16_t(at.column - 1));
                }
                --count;
                if (stored > count)
                    stored = int16_t(count);
            }
            continue;
        }
        ++count;
        if (stored < room)
            field[stored++] = c;
        if (count <= line_input_limit) {
            char echo[2] = {c, 0};
            out_text(echo);
        }
    }
    if (size > 0)
        field[stored] = 0;
    text_position at = get_text_position();
    set_text_position(at.row, 1); // the carriage return of the Enter
    if (ended && !any)
        return console_line{console_input_ended, 0};
    return console_line{int16_t(count > room ? console_line_too_long : console_line_read), count};
}

void write_console_line(const char* text) {
    const char* start = text;
    const char* c = text;
    for (; *c != 0; ++c) {
        if (*c == '\n') {
            write_bytes(start, uint16_t(c - start));
            write_bytes("\r\n", 2);
            start = c + 1;
        }
    }
    write_bytes(start, uint16_t(c - start));
    write_bytes("\r\n", 2);
}

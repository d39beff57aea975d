// Standard input and output through DOS: the number typed as a line, the start-up message.
#include "platform/console.h"

#include "platform/bios/bios.h"
#include "platform/bios/breaks.h"
#include "platform/bios/graphics_cursor.h"
#include "platform/bios/int21.h"
#include "platform/bios/screen.h"
#include "platform/common/line_editor.h"
#include "platform/video.h"

namespace {

using int21::ioctl_function, int21::read_function, int21::write_function;
constexpr uint16_t standard_input = 0, standard_output = 1;
constexpr uint16_t is_device = 0x80, is_console_input = 0x01;

constexpr char end_of_file = 0x1A;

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

namespace {
bool input_is_console = true;
} // namespace

void find_standard_input() {
    bios_registers info =
        call_bios(dos_interrupt, {.ax = high_low(ioctl_function, 0), .bx = standard_input});
    uint16_t device = info.dx & 0xFF;
    input_is_console =
        (info.flags & carry_flag) == 0 && (device & is_device) && (device & is_console_input);
}

console_line read_console_line(char* field, int16_t size) {
    // From the console the keys are taken from the BIOS one by one and echoed here, where the
    // program writes text in every mode: DOS's own echo goes through the BIOS's teletype,
    // which does not know the Hercules card's graphics. A redirected input is read through
    // DOS as it stands, and its end is the end of the input. No DOS call is made on the
    // console's way: DOS looks for a break in the keys waiting and may take a Ctrl+Break's
    // zero word out of the buffer.
    bool console = input_is_console;

    line_editor line(field, size);
    bool any = false, ended = false;
    for (;;) {
        uint8_t c;
        line_key kind;
        if (console) {
            uint16_t word = check_break(read_key_under_cursor());
            c = uint8_t(word & 0xFF);
            kind = sort_line_key(word);
        } else {
            char byte;
            if (!read_file_byte(byte) || byte == end_of_file) {
                ended = true;
                break;
            }
            c = uint8_t(byte);
            kind = sort_line_byte(c);
        }
        any = true;
        if (kind == line_key::enter)
            break;
        if (kind == line_key::dropped)
            continue;
        line_echo echo = line.take(c);
        if (echo == line_echo::erase) {
            for (int16_t i = 0; i < line.echo_times(); ++i)
                erase_last_echo();
        } else if (echo == line_echo::character) {
            char shown[2] = {char(c), 0};
            out_text(shown);
        }
    }
    console_line result = ended && !any ? line.ended() : line.finish();
    text_position at = get_text_position();
    set_text_position(at.row, 1); // the carriage return of the Enter
    return result;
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

// BENCH.COM: times NUMWORDS.COM as a user meets it. Run before the program, it stays resident
// and, from the keyboard BIOS's calls, types one key each time the program waits for one (it
// asks the BIOS with an empty buffer), noting how long the program took to wait again: the
// start to the menu, each key's answer, and the information screen's redraws (its polls, one
// a round) over three seconds. Run again after the program, it writes what it noted to
// TIMES.TXT. Times are read from the timer chip (1193182 counts a second) and the BIOS's
// tick count, so they are the emulated PC's own.
#include "core/text.h"
#include "platform/bios/int16.h"
#include "platform/bios/int21.h"
#include "testing/dos/dos.h"

extern "C" {
void video_handler();
void keyboard_handler();
extern uint16_t previous_video[2], previous_keyboard[2], call_ax;
extern char __bss_end[];
volatile uint8_t started = 0;
}

namespace {

constexpr uint8_t results_vector = 0x65;
constexpr uint16_t results_signature = 0x4E42;
constexpr uint16_t timer_command_port = 0x43, timer_0_port = 0x40, pic_port = 0x20;
constexpr uint8_t timer_0_rate_generator = 0x34, timer_0_square_wave = 0x36, timer_0_latch = 0x00,
                  pic_read_requests = 0x0A;
constexpr uint16_t redraw_ticks = 55; // about three seconds

// What each step types when the program waits, and what is noted.
enum step_kind : uint8_t { answer, count_polls, done };
struct step {
    uint16_t word; // the key typed when the program waits, after the step before was noted
    step_kind kind;
    const char* name;
};
constexpr step steps[] = {
    {0x1265, answer, "menu to number input (e)"},
    {0x0332, answer, "digit echo (2)"},
    {0x0231, answer, "digit echo (1)"},
    {0x0534, answer, "digit echo (4)"},
    {0x0837, answer, "digit echo (7)"},
    {0x0534, answer, "digit echo (4)"},
    {0x0938, answer, "digit echo (8)"},
    {0x0433, answer, "digit echo (3)"},
    {0x0736, answer, "digit echo (6)"},
    {0x0534, answer, "digit echo (4)"},
    {0x0837, answer, "digit echo (7)"},
    {0x1C0D, answer, "translation of 2147483647 (Enter)"},
    {0x1C0D, answer, "empty line to menu (Enter)"},
    {0x316E, answer, "menu to information screen (n)"},
    {0, count_polls, "information screen redraws"},
    {0x2D78, answer, "information screen to menu (x)"},
    {0x1071, done, "quit (q)"},
};
constexpr uint16_t step_count = sizeof(steps) / sizeof(steps[0]);

struct results {
    uint16_t signature;
    uint32_t start_to_menu;
    uint32_t answers[step_count]; // timer counts from the key to the next wait
    uint32_t polls, poll_time;
    uint16_t steps_done;
};
results noted;

uint32_t ticks_at_install = 0;
uint32_t start_time = 0, key_time = 0;
uint16_t step_at = 0;
bool menu_reached = false;

uint32_t ticks() {
    return uint32_t(peek_word(bios_data_segment, bios_ticks)) |
           uint32_t(peek_word(bios_data_segment, bios_ticks + 2)) << 16;
}

// Timer counts since installation: the ticks, and the count within the tick. A tick whose
// interrupt waits (the handlers run with interrupts off) is counted as come.
uint32_t now() {
    out_port(timer_command_port, timer_0_latch);
    uint16_t low = in_port(timer_0_port);
    uint16_t count = uint16_t(low | in_port(timer_0_port) << 8);
    uint32_t t = ticks() - ticks_at_install;
    out_port(pic_port, pic_read_requests);
    if ((in_port(pic_port) & 1) && count > 0x8000)
        ++t;
    return t * 65536 + (65536 - uint32_t(count));
}

bool buffer_empty() {
    return peek_word(bios_data_segment, bios_key_buffer_head) ==
           peek_word(bios_data_segment, bios_key_buffer_tail);
}

void type(uint16_t word) {
    call_bios(keyboard_interrupt, {.ax = high_low(int16::store_key_function, 0), .cx = word});
    key_time = now();
}

// Tenths of a millisecond from timer counts.
uint32_t tenths_of_ms(uint32_t counts) {
    return counts / 11932 * 100 + counts % 11932 * 100 / 11932;
}

void append_number(fixed_text<96>& line, uint32_t value, bool tenths) {
    char digits[12];
    int n = 0;
    uint32_t whole = tenths ? value / 10 : value;
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    char one[2] = {0, 0};
    while (n > 0) {
        one[0] = digits[--n];
        append_text(line, one);
    }
    if (tenths) {
        one[0] = char('0' + value % 10);
        append_text(line, ".");
        append_text(line, one);
    }
}

void write_line(int16_t file, const char* name, uint32_t value, bool tenths, const char* unit) {
    fixed_text<96> line;
    clear_text(line);
    append_text(line, name);
    append_text(line, ": ");
    append_number(line, value, tenths);
    append_text(line, unit);
    append_text(line, "\r\n");
    dos_write(file, line.chars, uint16_t(text_length(line.chars)));
}

int write_report(uint16_t segment) {
    results r;
    copy_from_far(&r, segment, uintptr_t(&noted), sizeof(r));
    out_port(timer_command_port, timer_0_square_wave); // the BIOS's own timer mode again
    out_port(timer_0_port, 0);
    out_port(timer_0_port, 0);
    int16_t file = dos_create("TIMES.TXT");
    if (file < 0)
        return 1;
    write_line(file, "start to menu", tenths_of_ms(r.start_to_menu), true, " ms");
    uint32_t slowest_digit = 0;
    for (uint16_t i = 0; i < r.steps_done && i < step_count; ++i) {
        const step& s = steps[i];
        if (s.kind == count_polls) {
            uint32_t ms = tenths_of_ms(r.poll_time);
            write_line(file, "information screen redraws", ms ? r.polls * 100000 / ms : 0, true,
                       " a second");
        } else if (s.kind == answer && s.name[0] == 'd') {
            if (r.answers[i] > slowest_digit)
                slowest_digit = r.answers[i];
        } else if (s.kind == answer) {
            write_line(file, s.name, tenths_of_ms(r.answers[i]), true, " ms");
        }
    }
    write_line(file, "slowest digit echo", tenths_of_ms(slowest_digit), true, " ms");
    write_line(file, "steps done", r.steps_done, false, "");
    dos_close(file);
    return 0;
}

} // namespace

extern "C" {

void bench_video_call() {
    started = 1;
    start_time = now();
}

void bench_key_call() {
    uint8_t function = uint8_t(call_ax >> 8);
    bool asks = function == 0x00 || function == 0x01 || function == 0x10 || function == 0x11;
    if (!asks || !buffer_empty() || !started || step_at >= step_count)
        return;
    uint32_t t = now();
    if (!menu_reached) {
        menu_reached = true;
        noted.start_to_menu = t - start_time;
    } else if (steps[step_at - 1].kind == count_polls) {
        // Polling: each round asks once; the step ends after its ticks.
        ++noted.polls;
        noted.poll_time = t - key_time;
        if (noted.poll_time < redraw_ticks * 65536UL)
            return;
        noted.steps_done = step_at;
    } else {
        noted.answers[step_at - 1] = t - key_time;
        noted.steps_done = step_at;
    }
    const step& next = steps[step_at++];
    if (next.kind == count_polls) {
        noted.polls = 0;
        key_time = t;
        return;
    }
    type(next.word);
    if (next.kind == done)
        noted.steps_done = step_at;
}

int com_main() {
    uint16_t signature = peek_word(0, results_vector * 4);
    uint16_t segment = peek_word(0, results_vector * 4 + 2);
    if (signature == results_signature && segment != 0) {
        poke_word(0, results_vector * 4, 0);
        return write_report(segment);
    }
    uint16_t psp = 0;
    asm volatile("movw %%cs, %0" : "=r"(psp));
    noted.signature = results_signature;
    ticks_at_install = ticks();
    out_port(timer_command_port, timer_0_rate_generator); // counts down by one, same period
    out_port(timer_0_port, 0);
    out_port(timer_0_port, 0);
    poke_word(0, results_vector * 4, results_signature);
    poke_word(0, results_vector * 4 + 2, psp);

    hook_vector(video_interrupt, video_handler, previous_video);
    hook_vector(keyboard_interrupt, keyboard_handler, previous_keyboard);
    uint16_t paragraphs = uint16_t((uintptr_t(__bss_end) + 15) / 16 + 1);
    call_bios(dos_interrupt,
              {.ax = high_low(int21::resize_function, 0), .bx = paragraphs, .es = psp});
    call_bios(dos_interrupt, {.ax = high_low(int21::stay_resident_function, 0), .dx = paragraphs});
    return 1; // not reached
}
}

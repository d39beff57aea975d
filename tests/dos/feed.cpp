// FEED.COM: stays resident and types the keys of KEYS.BIN into the BIOS's keyboard buffer
// from the timer tick, waiting as told between them, and copies the screen (video memory and
// palette) into memory of its own when the list says so: at the program's next call of the
// keyboard BIOS, where it waits or polls for a key. There, when DOS is not busy, it also
// writes the copy to its file; DUMP.COM writes the one it could not.
#include "platform/bios/int16.h"
#include "platform/bios/int21.h"
#include "platform/bios/vga_registers.h"
#include "testing/dos/dos.h"
#include "tests/dos/helpers.h"
#include "tests/dos/snapshot.h"

extern "C" {
void timer_handler();
void keyboard_handler();
extern uint16_t previous_timer[2], previous_keyboard[2];
extern volatile uint8_t key_wait; // the program waits in the keyboard BIOS for a key
extern char __bss_end[];
// Set while a snapshot waits for the program's next call of the keyboard BIOS, and while one
// taken waits there to be written.
volatile uint8_t snapshot_pending = 0, snapshot_unwritten = 0;
}

namespace {

// A snapshot the program does not come to take (no call of the keyboard BIOS) is taken by
// the timer after this many ticks; at once when the program already waits for a key there.
constexpr uint16_t snapshot_patience = 36;
constexpr uint16_t snapshot_paragraphs = 0x2800; // 160 KB: four planes of 640 x 480

feed_header header;
feed_step steps[1000];
uint16_t step = 0, waited = 0, snapshot_segment = 0, snapshots = 0;
uint16_t own_psp = 0, in_dos_segment = 0, in_dos_offset = 0; // DOS's flag: not 0 while busy
bool busy = false, snapshot_requested = false;

void copy_memory(uint16_t from_segment, uint32_t bytes, uint32_t& to) {
    for (uint32_t i = 0; i < bytes; ++i)
        poke_far(snapshot_segment, to++, peek_far(from_segment, i));
}

// Text modes: those of the CGA and the monochrome adapter, and on a VGA any other mode whose
// graphics controller does not show graphics (a card's own wide modes).
bool text_mode(uint8_t mode) {
    if (mode <= 3 || mode == 7)
        return true;
    if (header.machine != feed_machine_vga || mode <= 19)
        return false;
    out_port(graphics_index_port, miscellaneous_register);
    return (in_port(graphics_data_port) & graphics_shown) == 0;
}

void copy_screen() {
    snapshot_header s{};
    s.number = snapshots;
    uint8_t mode = peek_byte(bios_data_segment, bios_mode) & 0x7F;
    uint32_t at = sizeof(snapshot_header);
    if (header.machine == feed_machine_hercules &&
        (peek_byte(bios_data_segment, bios_mode_control) & hercules_mode_graphics)) {
        // The BIOS knows no Hercules graphics: the program set it up and noted it.
        s.mode = 8;
        s.kind = snapshot_hercules;
        copy_memory(mono_memory_segment, 0x8000, at);
    } else if (text_mode(mode)) {
        s.mode = mode;
        s.kind = snapshot_text;
        s.columns = uint8_t(peek_byte(bios_data_segment, bios_columns));
        s.rows = header.machine == feed_machine_vga
                     ? uint8_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1)
                     : 25;
        copy_memory(mode == 7 ? mono_memory_segment : color_memory_segment,
                    uint32_t(s.columns) * s.rows * 2, at);
    } else if (mode == 4 || mode == 5 || mode == 6) {
        s.mode = mode;
        s.kind = snapshot_cga;
        copy_memory(color_memory_segment, 0x4000, at);
    } else if (mode == 8 || mode == 9 || mode == 10) {
        // The Tandy's and PCjr's own modes (on a Hercules card 8 is its graphics, above): their
        // 32 KB of banks at B800h.
        s.mode = mode;
        s.kind = snapshot_tandy;
        copy_memory(color_memory_segment, 0x8000, at);
    } else if (mode == 19) {
        s.mode = mode;
        s.kind = snapshot_linear;
        copy_memory(graphics_memory_segment, 64000, at);
    } else {
        s.mode = mode;
        s.kind = snapshot_planar;
        s.plane_size = mode == 18 ? 38400 : mode == 14 ? 16000 : mode == 13 ? 8000 : 28000;
        // The VGA's graphics controller is left as the program had it; the EGA's cannot be
        // read, and keeps plane 0 for reading.
        bool vga = header.machine == feed_machine_vga;
        uint8_t index = vga ? in_port(graphics_index_port) : 0, read_map = 0;
        if (vga) {
            out_port(graphics_index_port, read_map_register);
            read_map = in_port(graphics_data_port);
        }
        for (uint8_t plane = 0; plane < 4; ++plane) {
            out_port(graphics_index_port, read_map_register);
            out_port(graphics_data_port, plane);
            copy_memory(graphics_memory_segment, s.plane_size, at);
        }
        out_port(graphics_index_port, read_map_register);
        out_port(graphics_data_port, read_map);
        if (vga)
            out_port(graphics_index_port, index);
    }
    if (header.machine == feed_machine_vga) {
        out_port(dac_read_index_port, 0);
        for (uint16_t i = 0; i < 768; ++i)
            s.palette[i] = in_port(dac_data_port);
        uint16_t input_status_port =
            uint16_t(peek_word(bios_data_segment, bios_crtc_port) + input_status_offset);
        for (uint8_t i = 0; i < 17; ++i) {
            in_port(input_status_port);
            out_port(attribute_index_port,
                     uint8_t(attribute_keep_picture | (i < 16 ? i : color_plane_enable)));
            s.attribute_registers[i] = in_port(attribute_read_port);
        }
        in_port(input_status_port);
    }
    s.color_select = peek_byte(bios_data_segment, bios_color_select);
    s.size = at - sizeof(snapshot_header);
    copy_to_far(snapshot_segment, 4, reinterpret_cast<const uint8_t*>(&s) + 4, sizeof(s) - 4);
    const char magic[4] = {'N', 'W', 'S', 'N'};
    for (uint16_t i = 4; i-- > 0;) // 'N' last: the copy is whole
        poke_far(snapshot_segment, i, uint8_t(magic[i]));
}

bool snapshot_unwritten_yet() {
    return peek_far(snapshot_segment, 0) == 'N';
}

// The next snapshot of the list, unless the one before still waits to be written: then this
// one is lost, and has no file.
void take_snapshot() {
    ++snapshots;
    if (snapshot_unwritten_yet())
        return;
    copy_screen();
    snapshot_unwritten = 1;
}

// Writes the snapshot taken, when DOS is not busy, as this program (the files are its own).
void write_when_dos_is_free() {
    if (!snapshot_unwritten || peek_byte(in_dos_segment, in_dos_offset) != 0)
        return;
    snapshot_unwritten = 0;
    uint16_t program = call_bios(dos_interrupt, {.ax = high_low(int21::get_psp_function, 0)}).bx;
    call_bios(dos_interrupt, {.ax = high_low(int21::set_psp_function, 0), .bx = own_psp});
    write_snapshot(snapshot_segment); // else DUMP.COM tries again
    call_bios(dos_interrupt, {.ax = high_low(int21::set_psp_function, 0), .bx = program});
}

} // namespace

extern "C" {

// 18.2 times a second, from timer_handler.
void feed_tick() {
    if (busy || step >= header.count)
        return;
    busy = true;
    const feed_step& s = steps[step];
    if (waited < s.ticks) {
        ++waited;
    } else if (s.word == snapshot_word) {
        if (!snapshot_requested) {
            snapshot_requested = true;
            snapshot_pending = 1;
        } else if (snapshot_pending && (key_wait || ++waited > s.ticks + snapshot_patience)) {
            take_snapshot();
            snapshot_pending = 0;
        }
        if (!snapshot_pending) {
            snapshot_requested = false;
            ++step;
            waited = 0;
        }
    } else if (s.word == break_word) {
        // What the BIOS's keyboard interrupt does for Ctrl+Break.
        asm volatile("int %0" : : "i"(ctrl_break_vector) : "memory");
        call_bios(keyboard_interrupt, {.ax = high_low(int16::store_key_function, 0), .cx = 0});
        ++step;
        waited = 0;
    } else {
        bios_registers r = call_bios(keyboard_interrupt,
                                     {.ax = high_low(int16::store_key_function, 0), .cx = s.word});
        if ((r.ax & 0xFF) == 0) {
            ++step;
            waited = 0;
        }
    }
    busy = false;
}

// The program calls the keyboard BIOS with a snapshot waiting to be taken or written.
void feed_key_call() {
    if (busy)
        return;
    busy = true;
    write_when_dos_is_free();
    if (snapshot_pending && !snapshot_unwritten_yet()) {
        take_snapshot();
        snapshot_pending = 0;
        write_when_dos_is_free();
    }
    busy = false;
}

int com_main() {
    int16_t file = dos_open("KEYS.BIN");
    if (file < 0 || dos_read(file, &header, sizeof(header)) != sizeof(header) ||
        header.count > sizeof(steps) / sizeof(steps[0]) ||
        dos_read(file, steps, uint16_t(header.count * sizeof(feed_step))) !=
            int16_t(header.count * sizeof(feed_step))) {
        dos_print("FEED: cannot read KEYS.BIN\r\n");
        return 1;
    }
    dos_close(file);

    // Keep the program's own memory (its stack is no longer needed once resident, but the
    // handler has its own) and take a block for the snapshot.
    uint16_t paragraphs = uint16_t((uintptr_t(__bss_end) + 15) / 16 + 1);
    asm volatile("movw %%cs, %0" : "=r"(own_psp));
    call_bios(dos_interrupt,
              {.ax = high_low(int21::resize_function, 0), .bx = paragraphs, .es = own_psp});
    bios_registers block = call_bios(
        dos_interrupt, {.ax = high_low(int21::allocate_function, 0), .bx = snapshot_paragraphs});
    if (block.flags & carry_flag) {
        dos_print("FEED: no memory for the snapshot\r\n");
        return 1;
    }
    snapshot_segment = block.ax;
    poke_word(0, snapshot_vector * 4, snapshot_signature);
    poke_word(0, snapshot_vector * 4 + 2, snapshot_segment);
    for (uint16_t i = 0; i < 4; ++i)
        poke_far(snapshot_segment, i, 0); // no snapshot yet
    bios_registers in_dos =
        call_bios(dos_interrupt, {.ax = high_low(int21::in_dos_flag_function, 0)});
    in_dos_segment = in_dos.es;
    in_dos_offset = in_dos.bx;

    hook_vector(timer_tick_vector, timer_handler, previous_timer);
    hook_vector(keyboard_interrupt, keyboard_handler, previous_keyboard);
    call_bios(dos_interrupt, {.ax = high_low(int21::stay_resident_function, 0), .dx = paragraphs});
    return 1; // not reached
}
}

// Adapter detection over INT 10h, INT 11h and the monochrome status port.
#include "platform/bios/adapter.h"

#include "platform/bios/bios.h"
#include "platform/bios/int10.h"
#include "platform/bios/vga_registers.h"
#include "platform/video.h"

namespace {

// The equipment word's initial video mode bits (INT 11h): both set for a monochrome card.
constexpr uint16_t equipment_video_bits = 0x30;

// Samples the retrace bit once, then polls the port until a read differs from that first one. The
// first change ends it with true, and a bit that holds still gives false.
bool hercules_retrace_toggles() {
    uint8_t first = in_port(mono_status_port) & hercules_retrace_bit;
    // The bound of 32768 reads keeps a card whose bit never changes from hanging the start.
    for (uint16_t i = 0; i < 0x8000; ++i)
        if ((in_port(mono_status_port) & hercules_retrace_bit) != first)
            return true;
    return false;
}

// A VESA mode in force (VBE's own number, above the BIOS's), which only VBE enters again, and
// whether it shows graphics (its information's attributes).
void find_vesa_mode(detected_pc& pc) {
    constexpr uint16_t first_vesa_mode = 0x100, vesa_number_bits = 0x3FFF, keep_memory_bit = 0x8000;
    constexpr uint16_t graphics_attribute = 0x0010;
    bios_registers r = int10::call(int10::vbe_function, int10::vbe_current_mode);
    // The low 14 bits are the mode number: 8101h counts as 101h, while a plain mode 3 is below
    // 100h and leaves vesa_mode at 0.
    if (r.ax != int10::vbe_supported || (r.bx & vesa_number_bits) < first_vesa_mode)
        return;
    // Only bit 15 is dropped here, so C101h is stored as 4101h, though the query below asks for
    // 101h.
    pc.vesa_mode = uint16_t(r.bx & ~keep_memory_bit);
    uint8_t information[256];
    uint16_t segment;
    // The buffer is on the stack, so its far address for ES:DI needs SS.
    asm volatile("movw %%ss, %0" : "=r"(segment));
    r = int10::call(int10::vbe_function, int10::vbe_mode_information,
                    {.cx = uint16_t(r.bx & vesa_number_bits),
                     .di = uint16_t(uintptr_t(information)),
                     .es = segment});
    // If the information call fails, the mode counts as graphics. The attribute bit lies in the
    // low byte, so information[0] is enough.
    pc.vesa_graphics = r.ax != int10::vbe_supported || (information[0] & graphics_attribute) != 0;
}

} // namespace

detected_pc detect_pc() {
    // The start mode is read below; these are what each kind of card starts in.
    constexpr int16_t color_start = video_mode_text_80, mono_start = video_mode_text_mono;
    // Stands when no branch below matches. A matching branch replaces the whole struct, so the
    // values read from the BIOS must be filled in after the chain.
    detected_pc pc{adapter_cga, 16, monitor_color, color_start, cursor_shape_color};
    uint8_t code = 0, ega_memory = 0;
    bool ega_mono = false;
    bool combination = int10::display_combination(code);
    if (combination && (code == int10::dcc_vga_colour || code == int10::dcc_vga_mono)) {
        pc = {adapter_vga, 256, code == int10::dcc_vga_mono ? monitor_monochrome : monitor_analog,
              color_start, cursor_shape_color};
    } else if (combination && (code == int10::dcc_mcga_digital || code == int10::dcc_mcga_mono ||
                               code == int10::dcc_mcga_colour)) {
        pc = {adapter_mcga, 64, code == int10::dcc_mcga_mono ? monitor_monochrome : monitor_analog,
              color_start, cursor_shape_color};
    } else if (int10::ega_information(ega_memory, ega_mono)) {
        // The size code counts 64 KB steps from zero: 0 gives 64, 3 gives 256.
        pc = {adapter_ega, int16_t(64 * (ega_memory + 1)),
              ega_mono ? monitor_monochrome : monitor_enhanced_color, color_start,
              cursor_shape_color};
    } else if ((combination && code == int10::dcc_mda) ||
               (call_bios(equipment_interrupt, {}).ax & equipment_video_bits) ==
                   equipment_video_bits) {
        bool hercules = hercules_retrace_toggles();
        pc = {hercules ? adapter_hercules : adapter_monochrome, int16_t(hercules ? 64 : 4),
              monitor_monochrome, mono_start, cursor_shape_mono};
    } else if (combination && (code == int10::dcc_ega_colour || code == int10::dcc_ega_mono)) {
        // Reached only when the EGA information call failed, so there is no size code and 256 is
        // assumed.
        pc = {adapter_ega, 256,
              code == int10::dcc_ega_mono ? monitor_monochrome : monitor_enhanced_color,
              color_start, cursor_shape_color};
    }
    pc.start_mode = int10::video_mode();
    pc.cursor_shape = peek_word(bios_data_segment, bios_cursor_shape);
    pc.start_columns = int16_t(peek_word(bios_data_segment, bios_columns));
    // These two values stay for the adapters whose BIOS data is not read below.
    pc.start_rows = 25;
    pc.font_height = 0;
    if (pc.adapter == adapter_vga)
        find_vesa_mode(pc);
    if (pc.adapter == adapter_ega || pc.adapter == adapter_vga) {
        // The BIOS keeps the last row's number: 24 gives 25 rows, 49 gives 50.
        pc.start_rows = int16_t(peek_byte(bios_data_segment, bios_rows_minus_1) + 1);
        pc.font_height = peek_byte(bios_data_segment, bios_character_height);
    }
    return pc;
}

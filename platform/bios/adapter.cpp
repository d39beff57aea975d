// Adapter detection over INT 10h, INT 11h and the monochrome status port.
#include "platform/bios/adapter.h"

#include "platform/bios/bios.h"
#include "platform/video.h"

namespace {

constexpr uint16_t display_combination = 0x1A00; // INT 10h: AL = 1Ah when supported
constexpr uint8_t alternate_select = 0x12;       // INT 10h AH, with BL = 10h: EGA information
constexpr uint8_t ega_information = 0x10;
constexpr uint8_t get_video_state = 0x0F; // INT 10h: AL mode, AH columns

constexpr uint16_t mono_status_port = 0x3BA; // bit 7: vertical retrace on a Hercules card

// Display combination codes.
constexpr uint8_t dcc_mda = 0x01, dcc_ega_colour = 0x04, dcc_ega_mono = 0x05, dcc_vga_mono = 0x07,
                  dcc_vga_colour = 0x08, dcc_mcga_digital = 0x0A, dcc_mcga_mono = 0x0B,
                  dcc_mcga_colour = 0x0C;

bool hercules_retrace_toggles() {
    uint8_t first = in_port(mono_status_port) & 0x80;
    for (uint16_t i = 0; i < 0x8000; ++i)
        if ((in_port(mono_status_port) & 0x80) != first)
            return true;
    return false;
}

} // namespace

detected_pc detect_pc() {
    // The start mode is read below; these are what each kind of card starts in.
    constexpr int16_t color_start = video_mode_text_80, mono_start = video_mode_text_mono;
    detected_pc pc{adapter_cga, 16, monitor_color, color_start, cursor_shape_color};
    bios_registers r = call_bios(video_interrupt, {.ax = display_combination});
    uint8_t code = uint8_t(r.bx & 0xFF);
    bool combination = (r.ax & 0xFF) == 0x1A;
    if (combination && (code == dcc_vga_colour || code == dcc_vga_mono)) {
        pc = {adapter_vga, 256, code == dcc_vga_mono ? monitor_monochrome : monitor_analog,
              color_start, cursor_shape_color};
    } else if (combination &&
               (code == dcc_mcga_digital || code == dcc_mcga_mono || code == dcc_mcga_colour)) {
        pc = {adapter_mcga, 64, code == dcc_mcga_mono ? monitor_monochrome : monitor_analog,
              color_start, cursor_shape_color};
    } else {
        r = call_bios(video_interrupt,
                      {.ax = high_low(alternate_select, 0), .bx = ega_information});
        if ((r.bx & 0xFF) != ega_information && (r.bx & 0xFF) <= 3) {
            bool mono = (r.bx >> 8) != 0;
            pc = {adapter_ega, int16_t(64 * ((r.bx & 0xFF) + 1)),
                  mono ? monitor_monochrome : monitor_enhanced_color, color_start,
                  cursor_shape_color};
        } else if ((combination && code == dcc_mda) ||
                   (call_bios(equipment_interrupt, {}).ax & 0x30) == 0x30) {
            bool hercules = hercules_retrace_toggles();
            pc = {hercules ? adapter_hercules : adapter_monochrome, int16_t(hercules ? 64 : 4),
                  monitor_monochrome, mono_start, cursor_shape_mono};
        } else if (combination && (code == dcc_ega_colour || code == dcc_ega_mono)) {
            pc = {adapter_ega, 256,
                  code == dcc_ega_mono ? monitor_monochrome : monitor_enhanced_color, color_start,
                  cursor_shape_color};
        }
    }
    r = call_bios(video_interrupt, {.ax = high_low(get_video_state, 0)});
    pc.start_mode = int16_t(r.ax & 0x7F);
    pc.cursor_shape = peek_word(bios_data_segment, bios_cursor_shape);
    return pc;
}

// SCROLL.COM: the BIOS backend's text services driven straight: in the adapter's graphics
// mode, text on the last two rows, then a line end on the last row, which scrolls the screen
// up one row. FEED.COM takes the snapshot while it waits for a key; then the start mode
// comes back.
#include "platform/bios/screen.h"
#include "platform/keyboard.h"
#include "platform/video.h"

extern "C" int com_main() {
    detect_screen();
    video_config config;
    get_video_config(config);
    int16_t mode = config.adapter == adapter_hercules ? video_mode_hercules
                   : config.adapter == adapter_vga    ? video_mode_vga_480_lines
                   : config.adapter == adapter_ega    ? video_mode_ega_350_lines
                                                      : video_mode_cga_graphics;
    int16_t rows = set_video_mode(mode);
    set_text_position(int16_t(rows - 1), 1);
    out_text("ABC");
    set_text_position(rows, 1);
    out_text("XYZ\n");
    keyboard_service(keyboard_read);
    set_video_mode(start_video_mode);
    return 0;
}

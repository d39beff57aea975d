// Start-up and the main loop: the menu in the start mode, then the chosen screen in the
// graphics mode over the backdrop.
#include "shell/program.h"

#include "backdrop/drawing_state.h"
#include "backdrop/frame.h"
#include "menu/menu.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "shell/translation.h"

namespace {

// These numbers are positions in main_menu, which popup_menu's result is compared with.
constexpr int16_t choice_quit = 0;
constexpr int16_t choice_info = 5;

// Order matters: entries 1 to 4 go unchanged to run_translation_screen as language numbers, so
// moving an entry means changing the choice constants and the range test in numwords_main too.
constexpr menu_item main_menu[] = {
    {0, "Quit"},    {0, "Albanian"}, {0, "English"}, {0, "French"},
    {0, "Italian"}, {1, "iNfo"},     {0, ""},
};

int16_t graphics_mode_of_adapter(int16_t adapter, int16_t memory_kb) {
    switch (adapter) {
    case adapter_cga:
    case adapter_olivetti_cga:
        return video_mode_cga_graphics;
    case adapter_ega:
    case adapter_olivetti_ega:
        // Exactly 64 still gets the 200-line mode; 128, for example, gets 350 lines.
        return memory_kb > 64 ? video_mode_ega_350_lines : video_mode_ega_200_lines;
    case adapter_vga:
    case adapter_olivetti_vga:
        return video_mode_vga_480_lines;
    case adapter_mcga:
        return video_mode_vga_256_colors;
    case adapter_hercules:
        return video_mode_hercules;
    default:
        return no_graphics_mode;
    }
}

// Enters the graphics mode and sets the backdrop up in it, framed.
void enter_graphics_screen(int16_t mode) {
    set_video_mode(mode);
    display_cursor(0);
    video_config config;
    // The configuration is read again here because the drawing state must describe the graphics
    // mode just set, not the text mode; the frame is drawn from that state, so it comes last.
    init_drawing_state(get_video_config(config));
    draw_backdrop_frame();
}

} // namespace

graphics_choice choose_graphics_mode(const video_config& config) {
    // Colour is assumed, and cleared below for grey and monochrome start modes.
    graphics_choice choice{graphics_mode_of_adapter(config.adapter, config.video_memory), 1};
    if (choice.mode == no_graphics_mode)
        return graphics_choice{no_graphics_mode, 0};
    switch (config.mode) {
    case video_mode_text_40_grey:
    case video_mode_text_80_grey:
        choice.color_flag = 0;
        break;
    case video_mode_hercules:
        // The mode number alone is ambiguous, so the adapter decides: only a real Hercules goes on
        // to the monochrome handling.
        if (config.adapter != adapter_hercules)
            break; // the Tandy's and PCjr's 160 x 200 in 16 colours, by the same number
        [[fallthrough]];
    case video_mode_text_mono:
    case video_mode_ega_mono:
        choice.color_flag = 0;
        // A monochrome start overrides the mode picked from the adapter: a VGA started in
        // video_mode_text_mono gets video_mode_ega_mono instead of 480 lines. Hercules keeps its
        // own mode.
        if (choice.mode != video_mode_hercules)
            choice.mode = video_mode_ega_mono;
        break;
    default:
        break;
    }
    return choice;
}

int16_t numwords_main() {
    start_drawing_state();
    display_cursor(0);
    video_config config;
    get_video_config(config);
    // Measured in the mode found at start, before any mode change; 25 rows and 80 columns give 12
    // and 40.
    int16_t centre_row = int16_t(config.text_rows / 2);
    int16_t centre_column = int16_t(config.text_columns / 2);
    graphics_choice graphics = choose_graphics_mode(config);
    if (graphics.mode == no_graphics_mode) {
        write_console_line("No graphics mode available.\n");
        return 1;
    }

    // Carries the last choice into the next popup_menu call, beginning with entry 0.
    int16_t previous = 0;
    for (;;) {
        set_video_mode(start_video_mode);
        if (graphics.color_flag)
            set_bk_color(1);
        clear_screen(0);
        int16_t choice = popup_menu(centre_row, centre_column, main_menu, previous);
        previous = choice;
        if (input_ended())
            choice = choice_quit; // no key will come again: end as "Quit" does

        // Runs before the choice is examined, so quitting also passes through the graphics mode
        // and must set the start mode again before returning.
        enter_graphics_screen(graphics.mode);
        if (choice == choice_quit) {
            set_video_mode(start_video_mode);
            return 0;
        }
        if (choice == choice_info)
            show_info_screen();
        else if (choice >= 1 && choice <= 4)
            run_translation_screen(choice);
    }
}

// numshot's cost per picture: the emulated PC's picture, and that picture as a PNG file, for
// the screens numshot meets (a text menu, a translation screen of 640 x 480, Hercules).
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "platform/emulated/picture.h"
#include "platform/front_ends/numshot/png_file.h"
#include "platform/video.h"

namespace {

// A machine showing a screen like the program's: the menu's text, or a framed graphics
// screen with a few lines of text.
struct screen {
    pc_machine pc;
    explicit screen(int adapter) : pc(pc_config{int16_t(adapter), 256, 3}) {
        attach_pc(&pc);
        if (adapter == adapter_hercules) {
            pc = pc_machine(pc_config{adapter_hercules, 64, video_mode_text_mono});
            set_video_mode(video_mode_hercules);
        } else if (adapter == adapter_vga) {
            set_video_mode(video_mode_vga_480_lines);
        }
        if (pc.graphics()) {
            set_color(int16_t(pc.config().colors - 1));
            draw_rectangle(rectangle_outline, 0, 0, pc.mode().width - 1, pc.mode().height - 1);
        }
        const char* lines[] = {"THE RESULT WILL BE IN ENGLISH",
                               "Which number you want to translate?",
                               "2147483647 -> two billion, one hundred forty-seven million, "
                               "four hundred eighty-three thousand, six hundred forty-seven",
                               "Press ENTER to return to initial menu!"};
        int16_t row = 2;
        for (const char* line : lines) {
            set_text_position(row, 2);
            out_text(line);
            row = int16_t(row + 5);
        }
        attach_pc(nullptr);
    }
};

void take(benchmark::State& state) {
    screen s(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(take_picture(s.pc));
}

void take_and_write(benchmark::State& state) {
    screen s(int(state.range(0)));
    char name[] = "/tmp/picture_bench_XXXXXX";
    int fd = mkstemp(name);
    close(fd);
    for (auto _ : state) {
        std::string error = write_png(take_picture(s.pc), name);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    FILE* f = fopen(name, "rb");
    fseek(f, 0, SEEK_END);
    state.counters["png_bytes"] = double(ftell(f));
    fclose(f);
    unlink(name);
}

// 8: VGA 640 x 480 graphics; 32: Hercules 720 x 348; 2: CGA text 640 x 200 (the menu's kind).
BENCHMARK(take)
    ->Arg(adapter_vga)
    ->Arg(adapter_hercules)
    ->Arg(adapter_cga)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(take_and_write)
    ->Arg(adapter_vga)
    ->Arg(adapter_hercules)
    ->Arg(adapter_cga)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

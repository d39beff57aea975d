// Runs the key decoder's fuzz target once over every file of the folders given (the seeds, and
// the corpus that the fuzzer's long runs keep, scripts/fuzz): the fuzzer's finds as a test of
// every tree, under the sanitizers in theirs. A fault stops the run as it would the fuzzer.
#include <stdint.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    size_t inputs = 0;
    for (int i = 1; i < argc; ++i)
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++inputs;
        }
    printf("%zu inputs decoded\n", inputs);
    return inputs == 0 ? 1 : 0;
}

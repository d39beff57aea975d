// libFuzzer target: any bytes, at any pace, decode without fault into at most one key a byte.
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "platform/keyboard.h"
#include "platform/keys/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    key_decoder decoder;
    std::vector<pc_key> keys;
    int64_t now = 0;
    // Odd bytes also let some time pass, so timeouts strike inside sequences too.
    for (size_t i = 0; i < size; ++i) {
        decoder.feed(data[i], now, keys);
        if (data[i] & 1)
            now += (data[i] >> 5) * 20;
        if (i % 8 == 7) {
            decoder.tick(now, keys);
            int64_t deadline = decoder.deadline();
            if (deadline >= 0 && deadline <= now)
                __builtin_trap(); // a deadline that has passed must have been acted on
        }
    }
    decoder.finish(keys);
    if (decoder.deadline() != -1 || keys.size() > size)
        __builtin_trap();
    for (const pc_key& key : keys)
        if ((key.shift & ~(shift_right | shift_left | shift_ctrl | shift_alt)) != 0)
            __builtin_trap();
    return 0;
}

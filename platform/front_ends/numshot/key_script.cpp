// A fixed list of keys typed one at a time, each once the screen it acts on has settled.
#include "platform/front_ends/numshot/key_script.h"

bool key_script::screen_differs(const pc_machine& pc) {
    pc_picture now = take_picture(pc);
    bool differs =
        now.width != picture_.width || now.height != picture_.height || now.rgb != picture_.rgb;
    picture_ = std::move(now);
    return differs;
}

#include "platform/web/window/browser_frames.h"

#include <emscripten.h>

namespace solvane {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> finished;
};

void one_frame(void* argument) {
    auto* frames = static_cast<Frames*>(argument);
    if (frames->frame()) return;
    emscripten_cancel_main_loop();
    frames->finished();
    delete frames;
}

}  // namespace

void run_frames(std::function<bool()> frame, std::function<void()> finished) {
    // Frames come with the display's refresh (0 fps); the call ends by unwinding to the page.
    emscripten_set_main_loop_arg(one_frame, new Frames{std::move(frame), std::move(finished)}, 0, 1);
    __builtin_unreachable();
}

}  // namespace solvane

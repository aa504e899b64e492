#include "platform/web/window/browser_frames.h"

#include <emscripten.h>

namespace solvane {
namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<int()> finished;
    int played = 0;
};

// The page's view of the frames, for its tests and measurements: how many, and when the first
// one was done (milliseconds since the page began to load).
EM_JS(void, count_frame, (int played), {
    if (played === 1) Module.solvaneFirstFrameMs = performance.now();
    Module.solvaneFrames = played;
});

EM_JS(void, show_exit_status, (int status), {
    Module.solvaneExitStatus = status;
    if (Module.solvaneStopped) Module.solvaneStopped(status);
});

void one_frame(void* argument) {
    auto* frames = static_cast<Frames*>(argument);
    if (frames->frame()) {
        count_frame(++frames->played);
        return;
    }
    emscripten_cancel_main_loop();
    show_exit_status(frames->finished());
    delete frames;
}

}  // namespace

void run_frames(std::function<bool()> frame, std::function<int()> finished) {
    // Frames come with the display's refresh (0 fps); the call ends by unwinding to the page.
    emscripten_set_main_loop_arg(one_frame, new Frames{std::move(frame), std::move(finished)}, 0, 1);
    __builtin_unreachable();
}

int stopped_before_frames(int status) {
    show_exit_status(status);
    return status;
}

}  // namespace solvane

// Who drives the frames. A desktop game loops for itself; a browser calls the game once per
// display frame and must get control back between frames, so the loop is handed over here.
#pragma once

#include <functional>

namespace solvane {

// Calls `frame` once a frame until it returns false, then `finished` once. On a desktop this
// returns after `finished`. In a browser it never returns: the page keeps calling, and what the
// caller holds on its stack stays alive for as long as the frames go on.
void run_frames(std::function<bool()> frame, std::function<void()> finished);

}  // namespace solvane

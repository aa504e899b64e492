// A browser draws the game's frames itself: it calls back once per display frame and must get
// control back in between, so a desktop's own loop becomes a function handed over here.
#pragma once

#include <functional>

namespace solvane {

// Calls `frame` once a display frame until it returns false, then `finished` once; its exit
// status is left on the page (Module.solvaneExitStatus, and Module.solvaneStopped is called
// with it when the page has one). It never returns, and the caller's
// stack does not survive it: whatever the frames use must live on the heap, owned by the two
// functions.
[[noreturn]] void run_frames(std::function<bool()> frame, std::function<int()> finished);

// Leaves the exit status of a game that stopped before its frames began on the page, as
// run_frames does for one that played; gives it back.
int stopped_before_frames(int status);

}  // namespace solvane

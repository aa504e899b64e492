// Whether the player is with the game: the app in the foreground and its window focused. One trip
// away sends several notices (the background notice, a focus loss, a minimised window), and the
// way back as many; the game must pause and suspend its sound once, and resume once.
#pragma once

#include "platform/window/window.h"

namespace solvane {

class AppPresence {
public:
    enum class Change { NONE, LEFT, RETURNED };

    // The change `event` makes: LEFT on the first notice away, RETURNED once every notice is undone.
    Change handle(const AppEvent& event);
    bool away() const { return background_ || unfocused_; }

private:
    bool background_ = false;
    bool unfocused_ = false;
};

}  // namespace solvane

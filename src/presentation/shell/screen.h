// One screen of the menus or a moment of the run: entered with what it needs, it builds its
// controls, takes the actions that are its own, follows the frames while it is shown and is told
// when another takes its place.
#pragma once

#include <string>

namespace solvane {

class Screen {
public:
    virtual ~Screen() = default;
    // Builds the screen from the game as it is now; the shell has just made it the one shown.
    virtual void enter() = 0;
    // An action raised by a button, a key or a script; false when it is none of this screen's.
    // The screen shown is asked first, then the others: a screen opens itself on the actions
    // that lead to it.
    virtual bool act(const std::string& /*id*/) { return false; }
    virtual void update(double /*seconds*/) {}
    // Another screen takes this one's place.
    virtual void leave() {}
    // The online client's figures changed while this screen is shown.
    virtual void online_changed() {}
    // The game goes away or the profile changes under the screen shown: what it holds unsaved
    // (a slider still moving) is saved now.
    virtual void save_pending() {}
    // The window's drawable size, told to every screen before each frame's events.
    virtual void viewport(int /*width*/, int /*height*/) {}
};

}  // namespace solvane

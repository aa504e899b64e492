// The seam between the shell and the interface layer (the control tree of the HUD and the
// screens): the interface sees every input event before the game does, and draws after the
// haze, over everything. A control that takes an event keeps it from the game.
#pragma once

#include "platform/gfx/draw_list.h"
#include "platform/window/window.h"

namespace solvane {

class ShellInterface {
public:
    virtual ~ShellInterface() = default;
    // True when a control took the event.
    virtual bool handle(const AppEvent& event) = 0;
    virtual void frame(double seconds) = 0;
    // What to draw over this frame at the drawable size; kept alive until the next call.
    virtual const DrawList& layer(int width, int height) = 0;
};

}  // namespace solvane

// The seam between the shell and the interface layer (the control tree of the HUD and the
// screens): the interface sees every input event before the game does, and draws after the
// haze, over everything. A control that takes an event keeps it from the game.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/gfx/draw_list.h"
#include "platform/window/window.h"
#include "presentation/shell/gesture.h"

namespace solvane {

class ShellInterface {
public:
    virtual ~ShellInterface() = default;
    // True when a control took the event.
    virtual bool handle(const AppEvent& event) = 0;
    virtual void frame(double seconds) = 0;
    // What to draw over this frame at the drawable size; kept alive until the next call.
    virtual const DrawList& layer(int width, int height) = 0;

    // The run HUD's pause button: a finger that lands there belongs to it and never steers.
    virtual ScreenBox pause_box() const { return {}; }
    // The top edge of the menu's controls (the home screen's button column, the docked panel);
    // the street shows above it. None when the screen shown has no such controls.
    virtual std::optional<float> controls_top() const { return std::nullopt; }
    // The centre of the visible, enabled control that raises action `target`, or whose text or hint
    // is `target` (`by_text`); none when no such control matches.
    virtual std::optional<glm::vec2> control_centre(std::string_view /*target*/, bool /*by_text*/) {
        return std::nullopt;
    }
};

}  // namespace solvane

// What the interface shows, as data: every visible control with its kind, text, action id,
// rectangle and font size in pixels, and whether it is enabled and focused. Tests and reviews
// check sizes, overlaps and the focus from it without reading pixels.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/ui/tree.h"

namespace solvane {

// The name of a modal layer's dimming: the controls drawn before it are listed as "shaded".
inline constexpr const char* SHADE_NAME = "shade";

// The controls in drawing order. A control is listed with the part of it that its clipping
// ancestors leave visible; one scrolled wholly out of view, hidden or faded out is left out.
nlohmann::json dump_controls(ui::Tree& tree);

}  // namespace solvane

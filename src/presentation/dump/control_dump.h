// What the interface shows, as data: every visible control with its kind, text, action id,
// rectangle and font size in pixels, and whether it is enabled and focused. Tests and reviews
// check sizes, overlaps and the focus from it without reading pixels.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/ui/tree.h"

namespace solvane {

// The controls in drawing order. A control is listed with the part of it that its clipping
// ancestors leave visible; one scrolled wholly out of view, hidden or faded out is left out.
// The controls drawn before one named `shade_name` (a modal layer's dimming) are listed as "shaded".
nlohmann::json dump_controls(ui::Tree& tree, std::string_view shade_name);

}  // namespace solvane

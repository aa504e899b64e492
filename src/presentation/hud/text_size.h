// How large the interface is drawn: the player's choice of 100, 125 or 150 % (kept in the
// profile's prefs), and the rule that offers a larger size once on a phone whose screen would
// show the body text smaller than about 12 sp.
#pragma once

#include <array>

#include "infrastructure/local_profile/preferences.h"

namespace solvane {

inline constexpr std::array<int, 3> TEXT_SIZES = {100, 125, 150};
inline constexpr float BODY_TEXT_UNITS = 18.0f;  // the kit's body text on the canvas
inline constexpr float SMALLEST_BODY_SP = 12.0f;

// The stored size, or 100 when none or an unknown one is stored.
int text_size_of(const Preferences& prefs);
// The size after `percent` in the Settings button's cycle.
int next_text_size(int percent);
// How much larger the canvas is drawn for a size on a screen of this shape: a wide screen's
// column holds the home screen's logo, wallet and buttons together only up to 125 %.
float canvas_zoom(int percent, int width, int height);
// The body text's height in sp at a size, on a screen with this short side (pixels) and density.
float body_text_sp(int percent, int short_side_pixels, float dots_per_inch);
// The smallest size at which the body text reaches 12 sp, or 0 when 100 % already does (or the
// density is unknown, 0).
int suggested_text_size(int short_side_pixels, float dots_per_inch);

}  // namespace solvane

// The game's --dump-ui text: the interface's controls (control_dump.h), with what only the shell
// knows beside them, so a test can check sizes, overlaps and whether a panel covers the hero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/tree.h"

namespace solvane {

struct ScreenFacts {
    std::string_view screen;  // the screen's name
    int width = 0, height = 0;
    float scale = 1.0f;        // canvas units to pixels
    ui::Rect safe;             // in pixels
    std::optional<ui::Rect> hero;  // the hero's box in pixels, on a screen that shows it in front of the camera
};

std::string screen_dump(const ScreenFacts& facts, ui::Tree& tree, std::string_view shade_name);

}  // namespace solvane

// A listed button as a screen's rules decide it; the screen's builder hands it to the kit.
#pragma once

#include <string>

namespace solvane {

struct ScreenButton {
    std::string text, action;
    bool primary = false, disabled = false;

    bool operator==(const ScreenButton& other) const {
        return text == other.text && action == other.action && primary == other.primary &&
               disabled == other.disabled;
    }
};

}  // namespace solvane

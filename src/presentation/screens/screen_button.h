// A listed button as a screen decides it: what it says, what it sends, how it looks.
#pragma once

#include <string>

namespace solvane {

struct ScreenButton {
    std::string text;
    std::string action;
    bool primary = false;
    bool disabled = false;

    bool operator==(const ScreenButton& o) const {
        return text == o.text && action == o.action && primary == o.primary && disabled == o.disabled;
    }
};

}  // namespace solvane

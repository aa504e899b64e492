// A listed button as a screen's rules decide it; the screen's builder hands it to the kit.
#pragma once

#include <cstdint>
#include <string>

#include "presentation/hud/button_look.h"

namespace solvane {

// "120 more water needed": the reason a purchase is greyed out.
std::string water_short_by(std::int64_t price, std::int64_t water);

struct ScreenButton {
    std::string text, action;
    bool primary = false, disabled = false;
    std::string reason{};  // why it is disabled, shown under it; empty where the text says it
    ButtonAccent accent = ButtonAccent::NONE;
    ClickSound click = ClickSound::BUTTON;

    bool operator==(const ScreenButton& other) const {
        return text == other.text && action == other.action && primary == other.primary &&
               disabled == other.disabled && reason == other.reason && accent == other.accent &&
               click == other.click;
    }
};

}  // namespace solvane

// What a test does on a whole shell where the player has no action id to raise: a slider
// dragged, the lineup opened on a hero.
#pragma once

#include <string>

#include "platform/ui/slider.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane::testing {

// The lineup or the hero shop opened on hero `hero` (any whole number: it wraps around).
inline void browse(TovrinShell& shell, ScreenId screen, int hero) {
    shell.set_preview_hero(hero);
    shell.open_screen(screen);
}

// The player drags the audio screen's slider of `key` to `level` (it moves in steps of 5 %);
// false when no such slider is shown.
inline bool move_slider(TovrinShell& shell, const std::string& key, double level) {
    auto* slider = dynamic_cast<ui::Slider*>(shell.hud.find(key));
    if (!slider) return false;
    slider->set_value(static_cast<float>(level * 100.0));
    return true;
}

}  // namespace solvane::testing

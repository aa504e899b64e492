// What a kit button carries besides its text and action, set where the button is made: the
// accent that sets it apart, and the sound its press makes before the action runs.
#pragma once

#include <string_view>

namespace solvane {

// The gold of the leaderboard and of asking about a hero, and the colours that tell the home
// screen's destinations apart; NONE is the plain look (green when primary).
enum class ButtonAccent { NONE, GOLD, HEROES, MISSIONS, SHOP, SETTINGS };

// A move between screens sounds unlike a button; OWN: the action answers with a sound of its own.
enum class ClickSound { BUTTON, NAVIGATE, OWN };

// The cue of the sound, empty for OWN.
constexpr std::string_view click_cue(ClickSound click) {
    return click == ClickSound::BUTTON ? "button" : click == ClickSound::NAVIGATE ? "navigate" : "";
}

}  // namespace solvane

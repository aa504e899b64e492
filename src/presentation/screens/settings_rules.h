// What the settings, audio and music-credits screens show for the player's preferences:
// the switch buttons with their states, the three volume rows and the credits text.
#pragma once

#include "presentation/screens/screen_button.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace solvane {

struct ScreenOption {
    std::string_view key;
    std::string_view label;
};

inline constexpr std::array<ScreenOption, 3> SETTING_SWITCHES = {{
    {"haptics", "Haptics"}, {"steady_camera", "Steady camera"}, {"strong_cues", "High-contrast cues"}}};

// The preferences as the profile keeps them (key order matters to nobody but the file).
using Preferences = nlohmann::ordered_json;

// The switches, the hitbox view in debug builds only, then "Audio" and "Back".
std::vector<ScreenButton> settings_buttons(const Preferences& prefs, bool hitbox_on, bool debug_build);
// The sound and reduced-effects switches, then "Music credits" and "Back".
std::vector<ScreenButton> audio_buttons(const Preferences& prefs);

struct VolumeRow {
    std::string_view title;
    std::string_view key;
    int value = 0;  // the slider's position, 0 to 100
};

inline constexpr int VOLUME_STEP = 5;

std::vector<VolumeRow> volume_rows(const Preferences& prefs);
// "35%" for 0.35 or for the slider at 35.
std::string volume_percent(double percent);

// The credits text shipped beside the music; a build without it says so.
std::string credits_text(const std::string& shipped);

}  // namespace solvane

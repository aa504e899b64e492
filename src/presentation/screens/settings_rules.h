// What the settings, audio and music-credits screens show for the player's preferences:
// the switch buttons with their states, the three volume rows and the credits text.
#pragma once

#include "infrastructure/local_profile/preferences.h"
#include "presentation/screens/panel_view.h"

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

// The switches, the first-meeting cards shown again, the hitbox view in debug builds only, then
// "Audio" and "Back"; under the notice, where to get help.
PanelView settings_view(const Preferences& prefs, bool hitbox_on, bool debug_build, const std::string& notice,
                        const std::string& help);
// The header and the buttons under the three volume rows: the sound and reduced-effects
// switches, "Music credits" and "Back".
PanelView audio_view(const Preferences& prefs, const std::string& notice);

struct VolumeRow {
    std::string_view title;
    std::string_view key;
    int value = 0;  // the slider's position, 0 to 100
};

inline constexpr int VOLUME_STEP = 5;

std::vector<VolumeRow> volume_rows(const Preferences& prefs);
// "35%" for 0.35 or for the slider at 35.
std::string volume_percent(double percent);

// The credits text shipped beside the music (a build without it says so), then where to get
// help, when given. Our music is our own, so there is no outside licence to link to.
PanelView credits_view(const std::string& shipped, const std::string& help);

}  // namespace solvane

/*
 * Works out the settings, audio and credits screens as plain data, without touching a control.
 * Each function reads only what it is handed and returns texts, buttons or slider positions for a
 * builder to show. A switch's state is written into its label, so a changed preference shows only
 * once the view is built again.
 */
#include "presentation/screens/settings_rules.h"

#include "presentation/hud/text_size.h"

#include "presentation/shell/graphics_tier.h"

#include <cmath>

namespace solvane {

namespace {

std::string on_off(bool on) { return on ? "On" : "Off"; }

}  // namespace

PanelView settings_view(const Preferences& prefs, bool hitbox_on, bool debug_build, const std::string& notice,
                        const std::string& help) {
    // A notice goes on its own line above the help; an empty one leaves no blank line.
    PanelView view{"", "Settings", notice.empty() ? help : notice + "\n" + help, {}};
    std::vector<ScreenButton>& buttons = view.buttons;
    for (const ScreenOption& option : SETTING_SWITCHES) {
        buttons.push_back({std::string(option.label) + "   ·   " + on_off(prefs.on(option.key)),
                           "option/" + std::string(option.key)});
    }
    buttons.push_back({"Text size   ·   " + std::to_string(text_size_of(prefs)) + "%", "text_size"});
    buttons.push_back({"Graphics   ·   " + std::string(graphics_choice_title(graphics_choice_in(prefs))),
                       "option/" + std::string(Preferences::GRAPHICS)});
    buttons.push_back({"Item cards   ·   Show again", "lessons_again"});
    if (debug_build) buttons.push_back({"Hitbox view   ·   " + on_off(hitbox_on), "debug"});
    buttons.push_back({"Audio", "audio_settings"});
    buttons.push_back({"Back", "back_settings"});
    return view;
}

PanelView audio_view(const Preferences& prefs, const std::string& notice) {
    return {"", "Audio", notice,
            {{std::string("Audio  ·  ") + (prefs.on("sound") ? "On" : "Muted"), "option/sound"},
             {"Reduced audio effects  ·  " + on_off(prefs.on(Preferences::REDUCED_AUDIO)), "option/reduced_audio"},
             {"Music credits", "audio_credits"},
             {"Back", "audio_back"}}};
}

std::vector<VolumeRow> volume_rows(const Preferences& prefs) {
    std::vector<VolumeRow> rows = {{"Music", "music_volume"}, {"Gameplay sounds", "gameplay_volume"},
                                   {"UI sounds", "ui_volume"}};
    // Rounded before the cast: in doubles 0.29 * 100 comes to just under 29, and truncation would
    // show 28.
    for (VolumeRow& row : rows) row.value = static_cast<int>(std::lround(prefs.level(row.key) * 100));
    return rows;
}

// Expects a figure already on the 0 to 100 scale and only rounds it: 35 gives "35%".
std::string volume_percent(double percent) { return std::to_string(std::lround(percent)) + "%"; }

PanelView credits_view(const std::string& shipped, const std::string& help) {
    // Trailing line breaks are dropped first, so the help follows after exactly one blank line and
    // a text of nothing but line breaks counts as missing.
    std::string text = shipped;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) text = "The music credits are missing from this build.";
    if (!help.empty()) text += "\n\n" + help;
    return {"", "Music credits", text, {{"Back", "audio_settings"}}};
}

}  // namespace solvane

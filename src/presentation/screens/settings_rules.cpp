#include "presentation/screens/settings_rules.h"

#include "presentation/hud/text_size.h"

#include "infrastructure/local_profile/profile.h"
#include "presentation/shell/graphics_tier.h"

#include <algorithm>
#include <cmath>

namespace solvane {

namespace {

bool switch_on(const Preferences& prefs, std::string_view key) {
    bool fallback = false;
    for (const auto& [name, value] : TovrinProfile::PREFS) {
        if (name == key) fallback = value;
    }
    const auto found = prefs.is_object() ? prefs.find(std::string(key)) : prefs.end();
    return prefs.is_object() && found != prefs.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

double level_of(const Preferences& prefs, std::string_view key) {
    double level = 0;
    for (const auto& [name, value] : TovrinProfile::AUDIO_LEVELS) {
        if (name == key) level = value;
    }
    if (prefs.is_object()) {
        const auto found = prefs.find(std::string(key));
        if (found != prefs.end() && found->is_number() && std::isfinite(found->get<double>())) level = found->get<double>();
    }
    return std::clamp(level, 0.0, 1.0);
}

std::string on_off(bool on) { return on ? "On" : "Off"; }

}  // namespace

PanelView settings_view(const Preferences& prefs, bool hitbox_on, bool debug_build, const std::string& notice,
                        const std::string& help) {
    PanelView view{"", "Settings", notice.empty() ? help : notice + "\n" + help, {}};
    std::vector<ScreenButton>& buttons = view.buttons;
    for (const ScreenOption& option : SETTING_SWITCHES) {
        buttons.push_back({std::string(option.label) + "   ·   " + on_off(switch_on(prefs, option.key)),
                           "option/" + std::string(option.key)});
    }
    buttons.push_back({"Text size   ·   " + std::to_string(text_size_of(prefs)) + "%", "text_size"});
    buttons.push_back({"Graphics   ·   " + std::string(graphics_choice_title(graphics_choice_in(prefs))),
                       "option/" + std::string(GRAPHICS_PREFERENCE)});
    buttons.push_back({"Item cards   ·   Show again", "lessons_again"});
    if (debug_build) buttons.push_back({"Hitbox view   ·   " + on_off(hitbox_on), "debug"});
    buttons.push_back({"Audio", "audio_settings"});
    buttons.push_back({"Back", "back_settings"});
    return view;
}

PanelView audio_view(const Preferences& prefs, const std::string& notice) {
    return {"", "Audio", notice,
            {{std::string("Audio  ·  ") + (switch_on(prefs, "sound") ? "On" : "Muted"), "option/sound"},
             {"Reduced audio effects  ·  " + on_off(switch_on(prefs, "reduced_audio")), "option/reduced_audio"},
             {"Music credits", "audio_credits"},
             {"Back", "audio_back"}}};
}

std::vector<VolumeRow> volume_rows(const Preferences& prefs) {
    std::vector<VolumeRow> rows = {{"Music", "music_volume"}, {"Gameplay sounds", "gameplay_volume"},
                                   {"UI sounds", "ui_volume"}};
    for (VolumeRow& row : rows) row.value = static_cast<int>(std::lround(level_of(prefs, row.key) * 100));
    return rows;
}

std::string volume_percent(double percent) { return std::to_string(std::lround(percent)) + "%"; }

PanelView credits_view(const std::string& shipped, const std::string& help) {
    std::string text = shipped;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) text = "The music credits are missing from this build.";
    if (!help.empty()) text += "\n\n" + help;
    return {"", "Music credits", text, {{"Back", "audio_settings"}}};
}

}  // namespace solvane

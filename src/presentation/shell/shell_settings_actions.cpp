// What the settings and audio screens' buttons and sliders do. A switch is flipped in a copy
// of the preferences and saved whole; a slider is heard at once and saved once it has stood
// still for a moment, or at once when the player moves on.
#include "presentation/shell/tovrin_shell.h"

#include <string_view>

namespace solvane {

namespace {

constexpr std::string_view OPTION_PREFIX = "option/";
// The switch still reads "On" without a device, since it is the player's choice, not the device's.
constexpr std::string_view NO_SOUND_DEVICE =
    "No sound device was found, so the game is silent. These settings are kept for when there is one.";

}  // namespace

Preferences TovrinShell::preferences() const { return profile_->data().value("prefs", Preferences::object()); }

GraphicsChoice TovrinShell::graphics_choice() const {
    const auto& data = profile_->data();
    const auto prefs = data.find("prefs");
    return prefs == data.end() ? GraphicsChoice::AUTO : graphics_choice_in(*prefs);
}

void TovrinShell::show_settings(const std::string& notice) {
    screen_ = ScreenId::SETTINGS;
    screens.settings(*profile_, diagnostic_on_, notice);
}

void TovrinShell::show_audio_settings(const std::string& notice) {
    screen_ = ScreenId::AUDIO_SETTINGS;
    // A failure to save matters more, and the note on the device comes back with the next rebuild.
    const std::string said = notice.empty() && !setup_.mixer ? std::string(NO_SOUND_DEVICE) : notice;
    screens.audio_settings(
        audio_pending_.merged(preferences()),
        [this](const std::string& key, double level) { preview_audio_level(key, level); }, said);
}

void TovrinShell::preview_audio_level(const std::string& key, double level) {
    audio_pending_.move(key, level);
    if (sfx_) sfx_->configure(audio_pending_.merged(preferences()));
}

void TovrinShell::save_audio_levels() {
    if (audio_pending_.empty()) return;
    const bool saved = profile_->update_preferences(audio_pending_.merged(preferences()));
    audio_pending_.clear();
    if (saved) return;
    // What was heard is undone: the levels in force are the stored ones.
    if (sfx_) sfx_->configure(preferences());
    if (screen_ == ScreenId::AUDIO_SETTINGS) show_audio_settings("Could not save audio settings.");
}

bool TovrinShell::settings_action(const std::string& id) {
    if (id == "settings" || id == "paused_settings" || id == "debug") {
        if (id == "debug") diagnostic_on_ = !diagnostic_on_;
        show_settings("");
    } else if (id.compare(0, OPTION_PREFIX.size(), OPTION_PREFIX) == 0) {
        const std::string key = id.substr(OPTION_PREFIX.size());
        const bool graphics = key == GRAPHICS_PREFERENCE;  // steps through its three choices
        const Preferences prefs = preferences();
        if (!graphics && (!prefs.contains(key) || !prefs[key].is_boolean())) return true;
        save_audio_levels();
        Preferences flipped = preferences();
        if (graphics) flipped[key] = graphics_choice_name(next_graphics_choice(graphics_choice_in(flipped)));
        else flipped[key] = !flipped[key].get<bool>();
        const std::string notice = profile_->update_preferences(flipped) ? "" : "Could not save this setting.";
        if (sfx_) sfx_->configure(preferences());
        if (screen_ == ScreenId::AUDIO_SETTINGS) show_audio_settings(notice);
        else show_settings(notice);
    } else if (text_size_action(id)) {
    } else if (id == "lessons_again") {
        show_settings(profile_->forget_lessons() ? "Item cards will show again in your next runs."
                                                 : "Could not save this setting.");
    } else if (id == "audio_settings") {
        show_audio_settings();
    } else if (id == "audio_credits") {
        save_audio_levels();
        screen_ = ScreenId::AUDIO_CREDITS;
        screens.audio_credits(setup_.music_credits);
    } else if (id == "audio_back") {
        save_audio_levels();
        show_settings("");
    } else if (id == "back_settings") {
        if (session_->state == State::PAUSED) show_state();
        else show_home();
    } else {
        return false;
    }
    return true;
}

}  // namespace solvane

/*
 * Runs the settings, the audio settings, the credits and the offer of larger text. Switches and
 * text size are stored at once, and the screen is shown again with a notice if that failed. Sound
 * levels take a slower path: a move is heard immediately but waits in pending_ until update() or
 * another save stores it. The settings and audio screens share flip_option(), so a switch behaves
 * the same on either.
 */
#include "presentation/shell/screens/settings_screens.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "presentation/hud/text_size.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

constexpr std::string_view OPTION_PREFIX = "option/";
const char* const NOT_SAVED = "Could not save this setting.";
// The switch still reads "On" without a device, since it is the player's choice, not the device's.
const char* const NO_SOUND_DEVICE =
    "No sound device was found, so the game is silent. These settings are kept for when there is one.";

bool is_option(const std::string& id) { return id.compare(0, OPTION_PREFIX.size(), OPTION_PREFIX) == 0; }

// Flips the switch "option/" + key names (the graphics steps through its three choices); the
// notice to show, or none when the key is no switch of the preferences.
std::optional<std::string> flip_option(TovrinShell& shell, const std::string& id) {
    // The key is what follows the prefix: "option/x" gives "x". Callers must have checked
    // is_option() first.
    const std::string key = id.substr(OPTION_PREFIX.size());
    const bool graphics = key == Preferences::GRAPHICS;
    if (!graphics && !shell.preferences().is_switch(key)) return std::nullopt;
    // Changes still waiting are stored before the copy is taken; otherwise the update below would
    // write back older values along with the flipped switch.
    shell.save_pending();
    Preferences flipped = shell.preferences();
    if (graphics) flipped.set_graphics(graphics_choice_name(next_graphics_choice(graphics_choice_in(flipped))));
    else flipped.set_on(key, !flipped.on(key));
    const std::string notice = shell.profile().update_preferences(flipped) ? "" : NOT_SAVED;
    // Uses the shell's preferences and not the flipped copy, so after a failed save the sound
    // follows what is really stored.
    shell.configure_sound(shell.preferences());
    return notice;
}

}  // namespace

void SettingsScreen::show(const std::string& notice) {
    notice_ = notice;
    shell_.open_screen(ScreenId::SETTINGS);
}

void SettingsScreen::enter() { shell_.screens.settings(shell_.profile(), shell_.diagnostic_on(), notice_); }

bool SettingsScreen::act(const std::string& id) {
    if (id == "settings" || id == "paused_settings" || id == "debug") {
        if (id == "debug") shell_.toggle_diagnostic();
        show("");
    } else if (is_option(id)) {
        // An empty notice still redraws the screen to show the new switch; only a missing one, for
        // an unknown key, leaves it alone.
        if (const auto notice = flip_option(shell_, id)) show(*notice);
    } else if (id == "text_size") {
        show(shell_.store_text_size(next_text_size(text_size_of(shell_.preferences()))) ? "" : NOT_SAVED);
    } else if (id == "lessons_again") {
        show(shell_.profile().forget_lessons() ? "Item cards will show again in your next runs." : NOT_SAVED);
    } else if (id == "back_settings") {
        // Settings opened from a paused run lead back to that run; from anywhere else they lead
        // home.
        if (shell_.session().state() == TovrinSession::State::PAUSED) shell_.show_state();
        else shell_.show_home();
    } else {
        return false;
    }
    return true;
}

void AudioSettingsScreen::show(const std::string& notice) {
    notice_ = notice;
    shell_.open_screen(ScreenId::AUDIO_SETTINGS);
}

void AudioSettingsScreen::enter() {
    // A failure to save matters more; the note on the device comes back with the next showing.
    const std::string notice = notice_.empty() && !shell_.has_sound_device() ? NO_SOUND_DEVICE : notice_;
    shell_.screens.audio_settings(
        pending_.merged(shell_.preferences()),
        [this](const std::string& key, double level) { move_level(key, level); }, notice);
}

void AudioSettingsScreen::update(double seconds) {
    if (pending_.advance(seconds)) save_levels();
}

// The pending levels are laid over the stored preferences for the sound alone; the profile is not
// written until save_levels().
void AudioSettingsScreen::move_level(const std::string& key, double level) {
    pending_.move(key, level);
    shell_.configure_sound(pending_.merged(shell_.preferences()));
}

void AudioSettingsScreen::save_levels() {
    // With nothing pending there is no write, so asking again after a save costs nothing.
    if (pending_.empty()) return;
    const bool saved = shell_.profile().update_preferences(pending_.merged(shell_.preferences()));
    // Cleared whether or not the save worked, and before show(), so that after a failure the
    // screen draws the stored levels and not the ones that were lost.
    pending_.clear();
    if (saved) return;
    // What was heard is undone: the levels in force are the stored ones.
    shell_.configure_sound(shell_.preferences());
    // The levels are also saved as the screen is left, when the next screen already counts as
    // shown. Without this test a failed save would pull the player back here.
    if (shell_.screen() == ScreenId::AUDIO_SETTINGS) show("Could not save audio settings.");
}

bool AudioSettingsScreen::act(const std::string& id) {
    if (id == "audio_settings") {
        show("");
    } else if (id == "audio_back") {
        // Goes through the shell's own "settings" action, which opens that screen without a
        // notice.
        shell_.route("settings");  // the levels are saved as the screen is left
    } else if (is_option(id) && shell_.screen() == ScreenId::AUDIO_SETTINGS) {
        // The switch is redrawn here only when pressed here; on other screens this branch is
        // passed over and the settings screen takes the id.
        if (const auto notice = flip_option(shell_, id)) show(*notice);
    } else {
        return false;
    }
    return true;
}

void AudioCreditsScreen::enter() { shell_.screens.audio_credits(shell_.music_credits()); }

bool AudioCreditsScreen::act(const std::string& id) {
    if (id != "audio_credits") return false;
    shell_.open_screen(ScreenId::AUDIO_CREDITS);
    return true;
}

// Makes the offer when a viewport arrives over home on a handheld device, at most once in the life
// of this object.
void TextSizeOfferScreen::viewport(int width, int height) {
    if (asked_ || shell_.screen() != ScreenId::HOME || !shell_.handheld_device()) return;
    const Preferences prefs = shell_.preferences();
    // A player who has had the offer, or whose text size is no longer the first in the list, is
    // not asked.
    if (prefs.text_size_offered() || text_size_of(prefs) != TEXT_SIZES[0]) return;
    // The shorter side is used so that turning the device does not matter: 1080 by 2400 and 2400
    // by 1080 both give 1080.
    offered_ = suggested_text_size(std::min(width, height), shell_.display_dpi());
    // Zero means there is no size to suggest; asked_ stays false, so a later viewport can still
    // lead to the offer.
    if (offered_ == 0) return;
    asked_ = true;
    shell_.open_screen(ScreenId::TEXT_SIZE_OFFER);
}

void TextSizeOfferScreen::enter() {
    TovrinHud& hud = shell_.hud;
    hud.bottom_panel("", "Larger text?",
                     "Text and buttons can be drawn larger on this screen. Settings can change it at any time.");
    hud.add_button("Make text larger", "text_size_larger", true);
    hud.add_button("Keep this size", "text_size_keep");
}

bool TextSizeOfferScreen::act(const std::string& id) {
    if (id != "text_size_larger" && id != "text_size_keep") return false;
    // Keeping the size also goes through the store, with the size already in force, and either
    // answer returns home.
    shell_.store_text_size(id == "text_size_larger" ? offered_ : text_size_of(shell_.preferences()));
    shell_.show_home();
    return true;
}

}  // namespace solvane

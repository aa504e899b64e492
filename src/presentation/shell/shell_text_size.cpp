// The player's text size: applied to the interface whenever a profile comes into force, changed
// from Settings, and offered once, over the home screen, on a phone whose screen would show the
// body text below about 12 sp.
#include "presentation/hud/text_size.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::apply_text_size() { hud.set_text_size(text_size_of(profile_->preferences())); }

bool TovrinShell::store_text_size(int percent) {
    save_audio_levels();
    Preferences prefs = profile_->preferences();
    prefs.choose_text_size(percent);
    const bool saved = profile_->update_preferences(prefs);
    apply_text_size();
    return saved;
}

void TovrinShell::offer_text_size(int width, int height) {
    if (text_size_asked_ || screen_ != ScreenId::HOME || !setup_.handheld) return;
    const Preferences prefs = profile_->preferences();
    if (prefs.text_size_offered() || text_size_of(prefs) != TEXT_SIZES[0]) return;
    offered_text_size_ = suggested_text_size(std::min(width, height), setup_.display_dpi);
    if (offered_text_size_ == 0) return;
    text_size_asked_ = true;
    screen_ = ScreenId::TEXT_SIZE_OFFER;
    hud.bottom_panel("", "Larger text?",
                     "Text and buttons can be drawn larger on this screen. Settings can change it at any time.");
    hud.add_button("Make text larger", "text_size_larger", true);
    hud.add_button("Keep this size", "text_size_keep");
}

bool TovrinShell::text_size_action(const std::string& id) {
    if (id == "text_size") {
        const bool saved = store_text_size(next_text_size(text_size_of(profile_->preferences())));
        show_settings(saved ? "" : "Could not save this setting.");
    } else if (id == "text_size_larger" || id == "text_size_keep") {
        store_text_size(id == "text_size_larger" ? offered_text_size_ : text_size_of(profile_->preferences()));
        show_home();
    } else {
        return false;
    }
    return true;
}

}  // namespace solvane

// The player's text size: applied to the interface whenever a profile comes into force, and
// stored whole with the preferences when the player chooses one.
#include "presentation/hud/text_size.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::apply_text_size() { hud.set_text_size(text_size_of(preferences())); }

bool TovrinShell::store_text_size(int percent) {
    save_pending();
    Preferences prefs = preferences();
    prefs.choose_text_size(percent);  // a player who chose a size needs no offer
    const bool saved = profile_->update_preferences(prefs);
    apply_text_size();
    return saved;
}

}  // namespace solvane

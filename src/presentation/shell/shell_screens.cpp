// The shell's side of the menus: every screen of the list registered against its id, the way a
// screen is opened, and what the screens share through the shell (the hero on the street, the
// challenger of a link, a guest run carried to sign-up, the online data shown).
#include "domain/geometry.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::register_screens() {
#define SOLVANE_ADD_SCREEN(id, text_id, screen_object) add_screen<screen_object>(ScreenId::id);
    SOLVANE_SCREENS(SOLVANE_ADD_SCREEN)
#undef SOLVANE_ADD_SCREEN
}

void TovrinShell::open_screen(ScreenId id) { router_.open(id); }

void TovrinShell::note_screen(ScreenId id) { router_.show_without_object(id); }

void TovrinShell::menu_scene() {
    sound_scene(TovrinSound::Scene::MENU);
    hud.show_hud(false);
}

void TovrinShell::set_preview_hero(int preview) { preview_hero_ = positive_mod(preview, int(TovrinHeroes::ALL.size())); }

const TovrinHero& TovrinShell::previewed() const { return TovrinHeroes::ALL[std::size_t(preview_hero_)]; }

void TovrinShell::carry_guest_entry() { guest_entry_ = profile_->carry_run(session_->run_id()); }

void TovrinShell::update_online_screen() { router_.online_changed(); }

void TovrinShell::name_challenger(const std::string& alias) { challenger_ = {alias, std::nullopt}; }

void TovrinShell::show_challenge(const std::string& alias, const std::optional<ChallengeRank>& rank) {
    challenger_ = {alias, rank};
    if (screen() == ScreenId::LEADERBOARD) open_screen(ScreenId::LEADERBOARD);
}

Preferences TovrinShell::preferences() const { return profile_->preferences(); }

GraphicsChoice TovrinShell::graphics_choice() const { return graphics_choice_in(profile_->preferences()); }


}  // namespace solvane

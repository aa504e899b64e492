// The shell's side of the menus: every screen registered once against its id, the way a screen
// is opened, and what the screens share through the shell (the hero on the street, the audio
// levels being moved, a guest run carried to sign-up, the online data shown).
#include "domain/geometry.h"
#include "presentation/shell/screens/board_screens.h"
#include "presentation/shell/screens/hero_screens.h"
#include "presentation/shell/screens/home_screen.h"
#include "presentation/shell/screens/leave_unsaved_screen.h"
#include "presentation/shell/screens/mission_screens.h"
#include "presentation/shell/screens/results_screen.h"
#include "presentation/shell/screens/run_stop_screens.h"
#include "presentation/shell/screens/settings_screens.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::register_screens() {
    add_screen<HomeScreen>(ScreenId::HOME);
    add_screen<PausedScreen>(ScreenId::PAUSED);
    add_screen<SecondChanceScreen>(ScreenId::SECOND_CHANCE);
    add_screen<RewindScreen>(ScreenId::REWIND);
    add_screen<ResultsScreen>(ScreenId::RESULTS);
    add_screen<MissionScreen>(ScreenId::MISSION);
    add_screen<MissionBonusScreen>(ScreenId::MISSION_BONUS);
    add_screen<LeaveUnsavedScreen>(ScreenId::LEAVE_UNSAVED);
    add_screen<LeaderboardScreen>(ScreenId::LEADERBOARD);
    add_screen<AccountScreen>(ScreenId::ACCOUNT);
    add_screen<HeroesScreen>(ScreenId::HEROES);
    add_screen<ShopScreen>(ScreenId::SHOP);
    add_screen<SalesScreen>(ScreenId::SALES);
    add_screen<GearShopScreen>(ScreenId::GEAR_SHOP);
    add_screen<SettingsScreen>(ScreenId::SETTINGS);
    add_screen<AudioSettingsScreen>(ScreenId::AUDIO_SETTINGS);
    add_screen<AudioCreditsScreen>(ScreenId::AUDIO_CREDITS);
    add_screen<TextSizeOfferScreen>(ScreenId::TEXT_SIZE_OFFER);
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

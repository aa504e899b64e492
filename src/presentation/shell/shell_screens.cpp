// The shell's side of the menus: every screen registered once against its id, the way a screen
// is opened, and what the screens share through the shell (the hero on the street, the audio
// levels being moved, a guest run carried to sign-up, the online data shown).
#include "domain/geometry.h"
#include "presentation/shell/screens/home_screen.h"
#include "presentation/shell/screens/leave_unsaved_screen.h"
#include "presentation/shell/screens/results_screen.h"
#include "presentation/shell/screens/run_stop_screens.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::register_screens() {
    add_screen<HomeScreen>(ScreenId::HOME);
    add_screen<PausedScreen>(ScreenId::PAUSED);
    add_screen<SecondChanceScreen>(ScreenId::SECOND_CHANCE);
    add_screen<RewindScreen>(ScreenId::REWIND);
    add_screen<ResultsScreen>(ScreenId::RESULTS);
    mission_ = add_screen<MissionScreen>(ScreenId::MISSION);
    add_screen<MissionBonusScreen>(ScreenId::MISSION_BONUS);
    add_screen<LeaveUnsavedScreen>(ScreenId::LEAVE_UNSAVED);
    leaderboard_ = add_screen<LeaderboardScreen>(ScreenId::LEADERBOARD);
    account_ = add_screen<AccountScreen>(ScreenId::ACCOUNT);
    heroes_ = add_screen<HeroesScreen>(ScreenId::HEROES);
    shop_ = add_screen<ShopScreen>(ScreenId::SHOP);
    add_screen<SalesScreen>(ScreenId::SALES);
    add_screen<GearShopScreen>(ScreenId::GEAR_SHOP);
    settings_ = add_screen<SettingsScreen>(ScreenId::SETTINGS);
    audio_settings_ = add_screen<AudioSettingsScreen>(ScreenId::AUDIO_SETTINGS);
    add_screen<AudioCreditsScreen>(ScreenId::AUDIO_CREDITS);
    text_size_offer_ = add_screen<TextSizeOfferScreen>(ScreenId::TEXT_SIZE_OFFER);
}

void TovrinShell::open_screen(ScreenId id) { router_.open(id); }

void TovrinShell::note_screen(ScreenId id) { router_.show_without_object(id); }

void TovrinShell::menu_scene() {
    sound_scene(TovrinSound::Scene::MENU);
    hud.show_hud(false);
}

void TovrinShell::set_preview_hero(int preview) { preview_hero_ = positive_mod(preview, int(TovrinHeroes::ALL.size())); }

const TovrinHero& TovrinShell::previewed() const { return TovrinHeroes::ALL[std::size_t(preview_hero_)]; }

void TovrinShell::carry_guest_entry() { guest_entry_ = profile_->completed_run(session_->run_id()); }

void TovrinShell::show_heroes(int preview, const std::string& notice) { heroes_->show(preview, notice); }

void TovrinShell::show_shop(int preview) { shop_->show(preview); }

void TovrinShell::show_settings(const std::string& notice) { settings_->show(notice); }

void TovrinShell::show_audio_settings(const std::string& notice) { audio_settings_->show(notice); }

const QuizState& TovrinShell::quiz() const { return mission_->quiz(); }

void TovrinShell::update_online_screen() { router_.online_changed(); }

void TovrinShell::show_challenge(const std::string& alias, const std::optional<ChallengeRank>& rank) {
    leaderboard_->show_challenge(alias, rank);
}

const std::optional<ChallengeRank>& TovrinShell::challenge_rank() const { return leaderboard_->challenger_rank(); }

Preferences TovrinShell::preferences() const { return profile_->preferences(); }

GraphicsChoice TovrinShell::graphics_choice() const { return graphics_choice_in(profile_->preferences()); }

void TovrinShell::preview_audio_level(const std::string& key, double level) { audio_settings_->move_level(key, level); }

void TovrinShell::save_audio_levels() { audio_settings_->save_levels(); }

}  // namespace solvane

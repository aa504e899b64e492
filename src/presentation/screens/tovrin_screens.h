// Every menu and overlay screen but the home screen and the run HUD, each built from nothing
// with the HUD's kit. A builder hands back the controls its screen object reads later and
// keeps none itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "content/heroes.h"
#include "infrastructure/local_profile/profile.h"
#include "infrastructure/online/server_numbers.h"
#include "infrastructure/online/solvane_online.h"
#include "platform/ui/scroll_list.h"
#include "presentation/hud/tovrin_hud.h"
#include "presentation/screens/account_form.h"
#include "presentation/screens/help_lines.h"
#include "presentation/screens/hero_rules.h"
#include "presentation/screens/panel_view.h"
#include "presentation/screens/run_recap.h"
#include "presentation/screens/settings_rules.h"

namespace solvane {

class TovrinSession;

class TovrinScreens {
public:
    // The line under a disabled button that says why: a label named REASON_PREFIX + its action id.
    static constexpr float REASON_SIZE = 15.0f;
    static inline const std::string REASON_PREFIX = "reason/";
    // `debug_build`: the platform's debug flag (the hitbox switch shows only there).
    TovrinScreens(TovrinHud& view, bool debug_build);

    TovrinHud& view;
    const bool debug_build;
    // How the screens speak to this player, set by the shell: swipes on a phone, keys on a
    // desktop; and the free child line they name (empty: none).
    bool handheld = false;
    std::string child_line = DEFAULT_CHILD_LINE;

    // Run end (run_end_screens.cpp) and missions (mission_screens.cpp)
    void paused();
    void second(const TovrinSession& session);
    // `profile` is the session's, read as the store it is. The rank line, for its owner to keep
    // up to date until the next screen is built; none where the results show no rank.
    ui::Label* results(const TovrinSession& session, const TovrinProfile& profile, const SolvaneOnline& online,
                       const RunRecap& recap);
    void leave_unsaved();
    void daily_mission(const TovrinProfile& profile, std::int64_t day, int feedback, const std::string& notice = {});
    void mission(const TovrinProfile& profile, const std::string& feedback);

    // Board and account (board_screens.cpp, account_screen.cpp). The board hands back its
    // standings list, the account screen its form.
    ui::ScrollList* leaderboard(const TovrinProfile& profile, const SolvaneOnline& online, bool challenge_copied = false,
                                const std::string& challenger = {},
                                const std::optional<ChallengeRank>& challenger_rank = {});
    AccountForm account(const SolvaneOnline& online, bool registration, const std::string& typed_name = {});

    // Heroes and shop (hero_screens.cpp)
    void heroes(const TovrinProfile& profile, std::size_t index, const std::string& notice);
    void hero_shop(const TovrinProfile& profile, std::size_t index);
    void sales(const TovrinHero& hero, bool copied);
    void gear_shop(const TovrinProfile& profile, const std::string& notice);

    // Settings and audio (settings_screens.cpp)
    using LevelChanged = std::function<void(const std::string& key, double level)>;
    void settings(const TovrinProfile& profile, bool hitbox_on, const std::string& notice);
    void audio_settings(const Preferences& prefs, const LevelChanged& level_changed, const std::string& notice = {});
    void volume_slider(const VolumeRow& row, const LevelChanged& level_changed);
    // The credits shipped beside the music (audio/credits.txt).
    void audio_credits(const std::string& shipped_credits);

    static constexpr const auto& OPTIONS = SETTING_SWITCHES;

    // Shared by the builders; `show_panel` is also the shell's way to put up a short message.
    void add_wide_button(ui::Row& row, const ScreenButton& button);
    void show_panel(const PanelView& panel);

private:
    // A listed button; disabled with a reason, the reason under it (a label named REASON_PREFIX + id).
    ui::Button* add(const ScreenButton& button);
    // A button's reason changed with its state.
    void explain(ui::Button& button, const std::string& reason);
    // A field of the account form, named and hinted by `hint`, appended to the panel's column.
    ui::TextField* account_field(const std::string& hint, bool secret, int limit);
    // A label appended to the panel's column, without outline; nothing for an empty text.
    ui::Label* add_line(const std::string& text, float size, const Color& tint);
};

}  // namespace solvane

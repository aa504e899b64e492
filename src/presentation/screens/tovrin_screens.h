// Every menu and overlay screen but the home screen and the run HUD, built from the HUD's kit.
// Each screen method throws the previous overlay away and builds a whole new one; the class keeps
// only the widgets that the shell or a later rebuild reads, and forgets them with that overlay.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "presentation/hud/tovrin_hud.h"
#include "presentation/screens/panel_view.h"

namespace solvane {

class SolvaneOnline;
class TovrinProfile;
class TovrinSession;

class TovrinScreens {
public:
    TovrinScreens(TovrinHud& view, bool debug_build);

    TovrinHud& view;
    const bool debug_build;
    // The kit's widgets of the screen last built that the shell or a rebuild reads; none when that
    // screen has no such widget.
    ui::Label* result_rank = nullptr;

    // Run end (run_end_screens.cpp) and missions (mission_screens.cpp).
    void paused();
    void second(const TovrinSession& session);
    void results(const TovrinSession& session, const SolvaneOnline& online);
    // Refreshes the results screen's rank line; nothing once another screen has replaced it.
    void update_rank(const TovrinSession& session, const SolvaneOnline& online);
    void leave_unsaved();
    void daily_mission(const TovrinProfile& profile, std::int64_t day, int feedback, const std::string& notice = {});
    void mission(const TovrinProfile& profile, const std::string& feedback);

    // Board and account (board_screens.cpp, account_screen.cpp).

    // Heroes and shop (hero_screens.cpp), settings and audio (settings_screens.cpp).

private:
    // Forgets the widgets of the screen before; every screen method starts with it.
    void begin_screen();
    // A modal panel with its header and its buttons listed in order.
    void show_panel(const PanelView& panel);
    void add_buttons(const std::vector<ScreenButton>& buttons);
    // Buttons side by side in one row of `stack`, sharing its width equally.
    void add_button_row(const std::vector<ScreenButton>& buttons);
};

}  // namespace solvane

/*
 * Asks the player to confirm before an unsaved run is dropped. Each of the three actions takes
 * effect only from the screen it belongs to, yet counts as taken elsewhere too, so a stray one
 * changes nothing and is not passed on to other screens.
 */
#include "presentation/shell/screens/leave_unsaved_screen.h"

#include "presentation/screens/run_end_rules.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void LeaveUnsavedScreen::enter() { shell_.screens.leave_unsaved(); }

bool LeaveUnsavedScreen::act(const std::string& id) {
    if (id == "leave_unsaved") {
        const bool on_results = shell_.screen() == ScreenId::RESULTS;
        if (on_results && offers_leave(results_facts(shell_.session(), shell_.profile(), shell_.online())))
            shell_.open_screen(ScreenId::LEAVE_UNSAVED);
    } else if (id == "leave_stay") {
        if (shell_.screen() == ScreenId::LEAVE_UNSAVED) shell_.open_screen(ScreenId::RESULTS);
    } else if (id == "leave_confirm") {
        // The run is dropped; a later "end" finds the session at home and settles nothing.
        if (shell_.screen() == ScreenId::LEAVE_UNSAVED) shell_.show_home();
    } else {
        return false;
    }
    return true;
}

}  // namespace solvane

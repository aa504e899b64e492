/*
 * Draws the results and keeps the rank label that drawing returns, so a change in the online
 * figures rewrites that one line and leaves the rest of the screen as it is.
 */
#include "presentation/shell/screens/results_screen.h"

#include "presentation/screens/run_end_rules.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void ResultsScreen::enter() {
    rank_line_ = shell_.screens.results(shell_.session(), shell_.profile(), shell_.online(), shell_.run_recap());
}

void ResultsScreen::online_changed() {
    if (!rank_line_) return;
    const TovrinSession& session = shell_.session();
    rank_line_->set_text(rank_line(shell_.profile().run_status(session.run_id()),
                                   shell_.online().confirmed_rank(session.assisted())));
}

}  // namespace solvane

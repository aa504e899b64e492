// The pause overlay, the Second Chance offer, the results with the record celebration and the
// live rank line, and the question before an unsaved run is left behind.
#include "application/run_session.h"
#include "infrastructure/local_profile/profile.h"
#include "infrastructure/online/solvane_online.h"
#include "presentation/screens/run_end_rules.h"
#include "presentation/screens/tovrin_screens.h"

namespace solvane {

namespace {

constexpr float SCORE_SIZE = 66.0f;
constexpr float JOIN_SIZE = 16.0f;
constexpr float RANK_SIZE = 17.0f;
constexpr float LINK_SEPARATION = 9.0f;

}  // namespace

void TovrinScreens::paused() { show_panel(pause_view(handheld)); }

void TovrinScreens::second(const TovrinSession& session) { show_panel(second_chance_view(second_chance_facts(session))); }

void TovrinScreens::leave_unsaved() { show_panel(leave_unsaved_view()); }

ui::Label* TovrinScreens::results(const TovrinSession& session, const TovrinProfile& profile,
                                  const SolvaneOnline& online, const RunRecap& recap) {
    ResultsFacts facts = results_facts(session, profile, online);
    facts.recap = recap;
    facts.child_line = child_line;
    const ResultsView r = results_view(facts);
    view.bottom_panel(r.kicker, r.title, r.text);
    if (!view.stack()) return nullptr;
    if (r.trophy) view.add_trophy();
    if (!r.score_text.empty()) {
        // The figure stands right under the title, or under the trophy beneath it.
        const int after_title = (r.kicker.empty() ? 1 : 2) + (r.trophy ? 1 : 0);
        auto figure = view.label(r.score_text, SCORE_SIZE, TovrinArt::LIME, true);
        figure->look.align = ui::TextAlign::CENTER;
        ui::Label* score = view.stack()->adopt(std::move(figure), after_title);
        if (r.burst) view.record_burst(*score, static_cast<int>(r.score));
    }

    for (const ScreenButton& b : r.buttons) add(b);
    ui::Label* rank = nullptr;
    if (r.online == OnlineBlock::JOIN) {
        add_line(r.online_line, JOIN_SIZE, TovrinHud::GOLD);
    } else if (r.online == OnlineBlock::RANK) {
        rank = view.stack()->adopt(view.label(live_rank_line(session, profile, online), RANK_SIZE, TovrinHud::GOLD, false));
    }
    if (r.online != OnlineBlock::NONE) add(r.online_button);
    if (!r.links.empty()) {
        ui::Row* row = view.line(*view.stack(), LINK_SEPARATION);
        for (const ScreenButton& b : r.links) add_wide_button(*row, b);
    }
    return rank;
}

}  // namespace solvane

// The daily quiz, one question at a time with its explanation after each answer, and the
// choice mission.
#include "infrastructure/local_profile/profile.h"
#include "platform/ui/drawing.h"
#include "presentation/screens/mission_rules.h"
#include "presentation/screens/tovrin_screens.h"

namespace solvane {

namespace {

constexpr float PROGRESS_SEPARATION = 6.0f;
constexpr float PROGRESS_HEIGHT = 6.0f;
constexpr float OPTION_MIN_HEIGHT = 52.0f;
constexpr float LINK_SEPARATION = 9.0f;

// EDGE leaves the switch and shares the final return, so a colour comes back on every path.
Color tint_of(MissionTint tint) {
    switch (tint) {
        case MissionTint::GREEN: return TovrinHud::GREEN;
        case MissionTint::GOLD: return TovrinHud::GOLD;
        case MissionTint::EDGE: break;
    }
    return TovrinHud::EDGE;
}

}  // namespace

void TovrinScreens::daily_mission(const TovrinProfile& profile, std::int64_t day, int feedback,
                                  const std::string& notice) {
    // The answers are read from the profile on each build, so the screen follows what was saved
    // and the caller passes only the day and the explained topic.
    const QuizView q = quiz_view(day, profile.quiz_answers(day), feedback, notice);
    if (q.completed) {
        view.bottom_panel(q.header.kicker, q.header.title, q.header.text);
        // The lines below need the panel's stack; without one, only the header set above remains.
        if (!view.stack()) return;
        add_line(q.reward_line, 24.0f, TovrinHud::GOLD);
        add_line(q.tomorrow_line, 17.0f, TovrinHud::MUTED);
        for (const ScreenButton& b : q.header.buttons) add(b);
        // The finished day has its own buttons in the header, so the question layout and its link
        // row are skipped.
        return;
    }

    view.reset_overlay(true);
    view.dock(32.0f);
    ui::Column& stack = *view.stack();
    ui::Row* progress = view.line(stack, PROGRESS_SEPARATION);
    for (const MissionTint segment : q.progress) {
        const Color colour = tint_of(segment);
        // The colour is captured by value because the drawing keeps the callback for painting,
        // after this loop's variable is gone.
        auto* bar = progress->add<ui::Drawing>([colour](ui::Painter& p, const ui::Rect& r) { p.rect(r, colour); });
        bar->min_size.y = PROGRESS_HEIGHT;
        bar->expand_h = true;
    }
    add_line(q.topic_line, 14.0f, TovrinHud::GOLD);
    add_line("Daily Mission", 29.0f, TovrinHud::GREEN);
    add_line(q.prompt, 22.0f, TovrinHud::TEXT);
    if (q.feedback) {
        add_line(q.callout, 24.0f, tint_of(q.callout_tint));
        add_line(q.explanation, 18.0f, TovrinHud::TEXT);
        for (const ScreenButton& b : q.buttons) add(b);
    } else {
        // The options get a minimum height rather than a fixed one, while the single button under
        // an explanation keeps the kit's own size.
        for (const ScreenButton& option : q.buttons) add(option)->min_size.y = OPTION_MIN_HEIGHT;
    }
    add_line(q.notice, 15.0f, TovrinArt::AMBER);
    ui::Row* links = view.line(stack, LINK_SEPARATION);
    for (const ScreenButton& b : q.links) add_wide_button(*links, b);
}

void TovrinScreens::mission(const TovrinProfile& profile, const std::string& feedback) {
    // The help line is worked out on every build, but `choice_view` uses it only when there is
    // feedback.
    show_panel(choice_view(choice_done(profile), feedback, help_line(child_line)));
}

}  // namespace solvane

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
    const QuizView q = quiz_view(day, profile.quiz_answers(day), feedback, notice);
    begin_screen();
    if (q.completed) {
        view.bottom_panel(q.header.kicker, q.header.title, q.header.text);
        if (!view.stack) return;
        view.stack->adopt(view.label(q.reward_line, 24.0f, TovrinHud::GOLD, false));
        view.stack->adopt(view.label(q.tomorrow_line, 17.0f, TovrinHud::MUTED, false));
        add_buttons(q.header.buttons);
        return;
    }

    view.reset_overlay(true);
    view.dock(32.0f);
    ui::Column& stack = *view.stack;
    ui::Row* progress = view.line(stack, PROGRESS_SEPARATION);
    for (const MissionTint segment : q.progress) {
        const Color colour = tint_of(segment);
        auto* bar = progress->add<ui::Drawing>([colour](ui::Painter& p, const ui::Rect& r) { p.rect(r, colour); });
        bar->min_size.y = PROGRESS_HEIGHT;
        bar->expand_h = true;
    }
    stack.adopt(view.label(q.topic_line, 14.0f, TovrinHud::GOLD, false));
    stack.adopt(view.label("Daily Mission", 29.0f, TovrinHud::GREEN, false));
    stack.adopt(view.label(q.prompt, 22.0f, TovrinHud::TEXT, false));
    if (q.feedback) {
        stack.adopt(view.label(q.callout, 24.0f, tint_of(q.callout_tint), false));
        stack.adopt(view.label(q.explanation, 18.0f, TovrinHud::TEXT, false));
        add_buttons(q.buttons);
    } else {
        for (const ScreenButton& option : q.buttons) {
            stack.adopt(view.button(option.text, option.action, option.primary))->min_size.y = OPTION_MIN_HEIGHT;
        }
    }
    if (!q.notice.empty()) stack.adopt(view.label(q.notice, 15.0f, TovrinArt::AMBER, false));
    add_button_row(q.links);
}

void TovrinScreens::mission(const TovrinProfile& profile, const std::string& feedback) {
    show_panel(choice_view(choice_done(profile), feedback));
}

}  // namespace solvane

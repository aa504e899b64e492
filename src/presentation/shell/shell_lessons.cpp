// What the run teaches beyond its cards and tips: the first-meeting card of each kind of risky
// item, of each group of foods and of the run's shield and focus, once to each player, and the
// record of the risky items touched that the results recap.
#include "presentation/shell/tovrin_shell.h"

#include <algorithm>

#include "content/food_lessons.h"
#include "content/road_items.h"
#include "presentation/shell/line_format.h"

namespace solvane {

void TovrinShell::note_touch(const TovrinEvent& event, std::string name) {
    touches_.push_back({event.id, std::move(name), event.penalty});
}

// The card of this tick, by rank: a risky item met, a food picked up, then the shield and focus
// the moment the runner has them; each once to a player.
void TovrinShell::offer_lesson() {
    const TovrinRunner& runner = *session_->model();
    const auto unseen = [this](const RiskLesson* lesson) { return lesson && !profile_->lesson_seen(lesson->id); };
    if (const std::optional<Meeting> met = meetings_.after_tick(runner); met && unseen(met->lesson)) {
        // It takes the place of any other card but another risky item's: that kind waits for its
        // next meeting.
        if (!hud.lesson_shown() || !risky_card_up_) {
            const TovrinEncounter& item = met->item;
            show_lesson(std::string(TovrinItems::lookup(item.kind, item.variant, item.hwindi).name), *met->lesson, true);
        }
        return;
    }
    if (hud.lesson_shown()) return;
    for (const TovrinEvent& event : runner.events) {
        const RiskLesson* food = event.type == EventType::FOOD ? TovrinFoodLessons::of(event.variant) : nullptr;
        if (!unseen(food)) continue;
        show_lesson(std::string(TovrinItems::lookup(TovrinEncounter::Kind::FOOD, event.variant).name), *food, false);
        return;
    }
    const bool shielded = runner.protection > 0.0 && !runner.power_active(TovrinEncounter::Kind::JETPACK);
    if (shielded && unseen(&TovrinRiskLessons::SHIELD))
        show_lesson(std::string(TovrinRiskLessons::SHIELD_NAME), TovrinRiskLessons::SHIELD, false);
    else if (runner.focus > 0 && unseen(&TovrinRiskLessons::FOCUS))
        show_lesson(std::string(TovrinRiskLessons::FOCUS_NAME), TovrinRiskLessons::FOCUS, false);
}

void TovrinShell::show_lesson(const std::string& name, const RiskLesson& lesson, bool risky) {
    hud.show_lesson(name, lesson.reason);
    risky_card_up_ = risky;
    profile_->mark_lesson_seen(lesson.id);
    trace(format_line("LESSON %s", std::string(lesson.id).c_str()));
}

// A rewind takes the runner back to before some touches; those no longer happened.
void TovrinShell::drop_undone_touches() {
    const TovrinRunner& runner = *session_->model();
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [&](const RiskTouch& touch) {
                                      return std::any_of(runner.track.begin(), runner.track.end(),
                                                         [&](const TovrinEncounter& e) { return e.id == touch.id && !e.done; });
                                  }),
                   touches_.end());
    meetings_.reset();
}

RunRecap TovrinShell::run_recap() const {
    return {touches_, !profile_->lesson_seen(TovrinRiskLessons::FOCUS_ID)};
}

void TovrinShell::results_shown() { profile_->mark_lesson_seen(TovrinRiskLessons::FOCUS_ID); }

void TovrinShell::note_pointer(const AppEvent& event) {
    if (event.type != AppEvent::Type::POINTER_DOWN || event.pointer == 0 || screens.handheld) return;
    screens.handheld = true;
}

}  // namespace solvane

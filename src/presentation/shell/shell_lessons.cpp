// What the run teaches beyond its cards and tips: the first-meeting card of each kind of risky
// item, once to each player, and the record of the risky items touched that the results recap.
#include "presentation/shell/tovrin_shell.h"

#include <algorithm>

#include "content/road_items.h"
#include "presentation/shell/line_format.h"

namespace solvane {

void TovrinShell::note_touch(const TovrinEvent& event, std::string name) {
    touches_.push_back({event.id, std::move(name), event.penalty});
}

void TovrinShell::offer_lesson() {
    const std::optional<Meeting> met = meetings_.after_tick(*session_->model());
    // One card at a time: a kind met while another card is up waits for its next meeting.
    if (!met || hud.lesson || profile_->lesson_seen(met->lesson->id)) return;
    hud.show_lesson(TovrinItems::lookup(met->item.kind, met->item.variant, met->item.hwindi).name, met->lesson->reason);
    profile_->mark_lesson_seen(met->lesson->id);
    trace(format_line("LESSON %s", std::string(met->lesson->id).c_str()));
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

/*
 * Remembers at most one cued item by its id and checks it each tick against the runner's events
 * and track. A touch is answered at once; a cue waits until its item is done or passed. An item
 * without a lesson yields no meeting.
 */
#include "presentation/shell/first_meetings.h"

#include <algorithm>

namespace solvane {

namespace {

const TovrinEncounter* on_track(const TovrinRunner& runner, int id) {
    const auto it = std::find_if(runner.track.begin(), runner.track.end(), [id](const TovrinEncounter& e) { return e.id == id; });
    return it == runner.track.end() ? nullptr : &*it;
}

std::optional<Meeting> meeting(const TovrinEncounter& item) {
    const RiskLesson* lesson = TovrinRiskLessons::of(item.kind, item.variant, item.hwindi);
    if (!lesson) return std::nullopt;
    return Meeting{lesson, item};
}

}  // namespace

void FirstMeetings::cued(const TovrinEncounter& item) {
    // A newer cue replaces one still waiting.
    if (item.is_choice()) cued_ = item.id;
}

std::optional<Meeting> FirstMeetings::after_tick(const TovrinRunner& runner) {
    for (const TovrinEvent& event : runner.events) {
        const bool touched = event.type == EventType::FOCUS_LOST || (event.type == EventType::PROTECTED && event.substance);
        if (!touched) continue;
        // The touch uses up the cue, or the same item would be met again on going by.
        if (cued_ == event.id) cued_.reset();
        // The track's own copy knows the offer of a conductor's arm.
        if (const TovrinEncounter* item = on_track(runner, event.id)) return meeting(*item);
        // The item has left the track, so it is rebuilt from the event: meeting needs only kind,
        // variant and hwindi to find the lesson.
        TovrinEncounter item(event.id, event.kind, 0, 0.0, false, event.variant);
        item.hwindi = event.hwindi;
        return meeting(item);
    }
    if (!cued_) return std::nullopt;
    const TovrinEncounter* item = on_track(runner, *cued_);
    if (!item) {
        // An item gone from the track can no longer be judged, so its cue is dropped without a
        // meeting.
        cued_.reset();
        return std::nullopt;
    }
    if (!item->done && item->phase(runner.distance, runner.speed) != TovrinEncounter::Phase::PASSED) return std::nullopt;
    cued_.reset();
    return meeting(*item);
}

}  // namespace solvane

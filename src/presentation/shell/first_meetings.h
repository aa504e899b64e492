// When a player meets a risky item: when they touch it, or when it was cued in their lane and
// has gone by. The shell shows that item's first-meeting card unless the player has seen the
// card of its kind before.
#pragma once

#include <optional>

#include "content/risk_lessons.h"
#include "domain/runner.h"

namespace solvane {

struct Meeting {
    const RiskLesson* lesson = nullptr;
    TovrinEncounter item{0, TovrinEncounter::Kind::WATER, 0, 0.0};
};

class FirstMeetings {
public:
    // The risky item cued in the runner's lane; anything else is not a meeting.
    void cued(const TovrinEncounter& item);
    // The meeting of this tick, if any: a risky item touched (shielded or not) comes first,
    // then the cued item once it has gone by.
    std::optional<Meeting> after_tick(const TovrinRunner& runner);
    void reset() { cued_.reset(); }

private:
    std::optional<int> cued_;
};

}  // namespace solvane

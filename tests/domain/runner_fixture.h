// A runner on an empty stretch of road, so a test places exactly the encounters it needs.
#pragma once

#include <algorithm>

#include "content/road_items.h"
#include "domain/runner.h"

namespace solvane {

constexpr double TICK = TovrinRunner::TICK_SECONDS;

// One step of a tick on its own, for the rules the tests pin down.
struct RunnerSteps {
    static void resolve_contact(TovrinRunner& r, TovrinEncounter& e) { r.resolve_contact(e); }
};

inline void touch(TovrinRunner& r, TovrinEncounter& e) { RunnerSteps::resolve_contact(r, e); }

inline TovrinRunner bare_runner() {
    TovrinRunner r(1, TovrinItems::looks());
    r.track.clear();
    r.next_row = 600;  // the next row lies kilometres ahead
    r.course.ensure(r.next_row);
    return r;
}

inline void place(TovrinRunner& r, const TovrinEncounter& e) {
    r.track.push_back(e);
    std::stable_sort(r.track.begin(), r.track.end(),
                     [](const TovrinEncounter& a, const TovrinEncounter& b) { return a.at < b.at; });
}

inline void give_power(TovrinRunner& r, TovrinEncounter::Kind kind) {
    r.power_kind = kind;
    r.power_end = r.distance + TovrinRunner::power_meters(kind);
    r.used_power = true;
}

}  // namespace solvane

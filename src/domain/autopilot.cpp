#include "domain/autopilot.h"

#include "domain/item_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace solvane {

using Kind = TovrinEncounter::Kind;

namespace {

constexpr double LOOKAHEAD_SECONDS = 2.2;
constexpr double BODY_HALF_DEPTH = 0.24;
constexpr double JUMP_PEAK_SECONDS = 0.42;   // a jump peaks about this long after the command
constexpr double ROLL_LEAD_SECONDS = 0.12;   // start rolling this long before the overlap
constexpr double SWITCH_SECONDS = 0.2;       // time a lane change keeps the body in both lanes
constexpr double NEVER = 1e9;

// An arm reaches in above a rolling runner, whatever kind it carries.
Clearing answer_to(const TovrinEncounter& e) {
    return e.is_hwindi_reach() ? Clearing::SLIDE : item_kind(e.kind).clearing;
}

// Where along the road an item's box starts and ends, arms measured at the hand.
struct Zone {
    double start;
    double end;
};

Zone zone_of(const TovrinEncounter& e) {
    const Box box = e.hitbox(e.at);
    const double centre = e.at - (box.lower.z + box.size.z / 2);
    const double half = box.size.z / 2 + BODY_HALF_DEPTH;
    return {centre - half, centre + half};
}

bool is_hazard(const TovrinEncounter& e) { return !e.done && !e.is_pickup(); }

struct LaneView {
    double blocked_in = NEVER;  // seconds until a hazard that must be dodged
    int pickups = 0;
};

}  // namespace

std::optional<Command> Autopilot::decide(const TovrinRunner& runner) const {
    const double speed = std::max(runner.speed, 1.0);
    const double horizon = runner.distance + speed * LOOKAHEAD_SECONDS;
    const bool flying = runner.power_active(Kind::JETPACK);

    LaneView lanes[3];
    double sky_water_lane = NEVER;
    for (const TovrinEncounter& e : runner.track) {
        if (e.done) continue;
        const Zone zone = zone_of(e);
        if (zone.end < runner.distance || zone.start > horizon) continue;
        LaneView& view = lanes[e.lane + 1];
        if (e.is_pickup()) {
            ++view.pickups;
            if (e.variant == TovrinRunner::JET_WATER_VARIANT && e.kind == Kind::WATER && sky_water_lane == NEVER) {
                sky_water_lane = e.lane;
            }
            continue;
        }
        // Everything is dodged where a free lane allows; jumps and rolls are the fallback.
        const double in = std::max(0.0, (zone.start - runner.distance) / speed);
        view.blocked_in = std::min(view.blocked_in, in);
    }

    int target = runner.lane;
    if (flying) {
        if (sky_water_lane != NEVER) target = static_cast<int>(sky_water_lane);
    } else {
        // Best lane: free the longest, then the most pickups, then the fewest lanes away.
        auto better = [&](int a, int b) {
            const LaneView& va = lanes[a + 1];
            const LaneView& vb = lanes[b + 1];
            if (va.blocked_in != vb.blocked_in) return va.blocked_in > vb.blocked_in;
            if (va.pickups != vb.pickups) return va.pickups > vb.pickups;
            return std::abs(a - runner.lane) < std::abs(b - runner.lane);
        };
        for (int candidate = -1; candidate <= 1; ++candidate) {
            const bool crosses_middle = std::abs(candidate - runner.lane) == 2;
            if (crosses_middle && lanes[1].blocked_in < 2 * SWITCH_SECONDS) continue;
            if (better(candidate, target)) target = candidate;
        }
        // Stay put while the own lane is clear enough: weaving costs more than it gains.
        if (lanes[runner.lane + 1].blocked_in >= LOOKAHEAD_SECONDS && lanes[target + 1].pickups <= lanes[runner.lane + 1].pickups) {
            target = runner.lane;
        }
    }
    if (target < runner.lane) return Command::LEFT;
    if (target > runner.lane) return Command::RIGHT;
    if (flying) return std::nullopt;

    // Own lane: time a jump or a roll for what can be cleared.
    for (const TovrinEncounter& e : runner.track) {
        if (!is_hazard(e) || e.lane != runner.lane) continue;
        const Zone zone = zone_of(e);
        if (zone.end < runner.distance) continue;
        const Clearing answer = answer_to(e);
        if (answer == Clearing::DODGE) break;
        const double to_centre = ((zone.start + zone.end) / 2 - runner.distance) / speed;
        const double to_start = (zone.start - runner.distance) / speed;
        if (answer == Clearing::JUMP && to_centre <= JUMP_PEAK_SECONDS) return Command::JUMP;
        if (answer == Clearing::SLIDE && to_start <= ROLL_LEAD_SECONDS) return Command::SLIDE;
        break;
    }
    return std::nullopt;
}

}  // namespace solvane

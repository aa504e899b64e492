// The fastest conceivable runner: always at the impaired speed (a metre a second more than
// a clear runner until the cap), always at full focus, never crashing, and flying every
// Sky Jet at the earliest distance the course may place one. No real run outruns it, so
// its distance over time bounds every run's score and water; each bound below only ever
// rounds in the player's favour.
#include "server/run_limits.h"

#include "domain/course.h"
#include "domain/runner.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace solvane::server {
namespace {

using Course = TovrinCourse;

constexpr double TICK = TovrinRunner::TICK_SECONDS;
constexpr double FOCUS_STEP = TovrinRunner::FOCUS_STEP;
// A body touches a pickup before reaching it: half its depth and half the bottle's, under 1 m.
constexpr double PICKUP_REACH = 1.0;
// The course's rows: the first centred no nearer than FIRST_CENTRE, each at least ROW_SPACING
// beyond the last, the earliest water of a row WATER_LEAD before its centre.
constexpr double FIRST_CENTRE = Course::FIRST_CENTRE_MIN;
constexpr double ROW_SPACING = std::min(Course::OPENING_SPACING_MIN, Course::LATE_SPACING_MIN);
constexpr double WATER_LEAD = Course::TRAIL_LEAD_MAX;
// Water per row: a trail of which one slot is food, and on a mixed trail the most bottles
// before the can and after it; mixed trails start at FIRST_MIXED_ROW, never two in a row.
constexpr int TRAIL_WATER = Course::TRAIL_SLOTS_MAX - 1;
constexpr int MIXED_WATER = Course::WATER_BEFORE_CAN_MAX + Course::WATER_AFTER_CAN_MAX;
constexpr int FIRST_MIXED_ROW = Course::FIRST_MIXED_ROW;
constexpr double SKY_WATER_FIRST = TovrinRunner::SKY_WATER_FIRST, SKY_WATER_SPACING = TovrinRunner::SKY_WATER_SPACING;

double jet_meters() { return TovrinRunner::power_meters(TovrinEncounter::Kind::JETPACK); }

// Where the k-th Sky Jet (k from 1) can be picked up at the earliest.
double jet_start(int k) { return k * TovrinCourse::SKY_JET_GAP_MIN - PICKUP_REACH; }

bool flying_at(double distance) {
    const int k = static_cast<int>(std::floor((distance + PICKUP_REACH) / TovrinCourse::SKY_JET_GAP_MIN));
    return k >= 1 && distance < jet_start(k) + jet_meters();
}

// Metres flown by the time the runner has covered `distance`.
double flown_within(double distance) {
    double flown = 0;
    for (int k = 1; jet_start(k) < distance; ++k) flown += std::min(jet_meters(), distance - jet_start(k));
    return flown;
}

// Distance after each tick; each tick runs at the fastest speed anywhere within its reach.
std::vector<double> fastest_run(bool power_ups) {
    const double top = TovrinCourse::SPEED_CAP * (1 + TovrinRunner::JET_ACCELERATION);
    const std::size_t ticks = static_cast<std::size_t>(LONGEST_RUN_MS * 60 / 1000) + 2;
    std::vector<double> after(ticks + 1, 0.0);
    double distance = 0;
    for (std::size_t t = 1; t <= ticks; ++t) {
        const double reach = distance + top * TICK;
        double speed = TovrinCourse::speed_at(reach, true);
        if (power_ups && (flying_at(distance) || flying_at(reach))) speed *= 1 + TovrinRunner::JET_ACCELERATION;
        distance += speed * TICK;
        after[t] = distance;
    }
    return after;
}

// Points for running `distance` metres on clear vision from the start: focus climbs one
// level per 25 m to its top, and every level short of it scores 5 % less a metre.
double focused_points(double distance) {
    double points = (1 + FOCUS_STEP * TovrinRunner::MAX_FOCUS) * distance;
    for (int level = 0; level < TovrinRunner::MAX_FOCUS; ++level) {
        const double band = std::clamp(distance - level * TovrinRunner::FOCUS_DISTANCE, 0.0, TovrinRunner::FOCUS_DISTANCE);
        points -= FOCUS_STEP * (TovrinRunner::MAX_FOCUS - level) * band;
    }
    return points;
}

std::int64_t rows_within(double distance) {
    const double first_water = FIRST_CENTRE - WATER_LEAD;
    if (distance < first_water) return 0;
    return static_cast<std::int64_t>(std::floor((distance - first_water) / ROW_SPACING)) + 1;
}

std::int64_t sky_water_within(double distance) {
    std::int64_t count = 0;
    for (int k = 1; jet_start(k) + SKY_WATER_FIRST <= distance; ++k) {
        const double slots = std::floor((distance - jet_start(k) - SKY_WATER_FIRST) / SKY_WATER_SPACING) + 1;
        count += std::min<std::int64_t>(TovrinRunner::JET_WATER_COUNT, static_cast<std::int64_t>(slots));
    }
    return count;
}

}  // namespace

double farthest_distance(std::int64_t duration_ms, bool power_ups) {
    static const std::vector<double> plain = fastest_run(false), powered = fastest_run(true);
    const std::vector<double>& after = power_ups ? powered : plain;
    // The game counts whole ticks and reports their sum rounded to the millisecond.
    const double ticks = std::ceil((static_cast<double>(std::clamp<std::int64_t>(duration_ms, 0, LONGEST_RUN_MS)) + 0.5) *
                                   60.0 / 1000.0);
    return after[std::min(after.size() - 1, static_cast<std::size_t>(ticks))];
}

RunLimits run_limits(std::int64_t duration_ms, bool power_ups) {
    const double distance = farthest_distance(duration_ms, power_ups);
    const double flown = power_ups ? flown_within(distance) : 0.0;
    // Sky Jets fly where focus is long at its top.
    const double points = focused_points(distance) + (1 + FOCUS_STEP * TovrinRunner::MAX_FOCUS) *
                                                          (TovrinRunner::JET_SCORE_MULTIPLIER - 1) * flown;

    const double reach = distance + (power_ups ? TovrinRunner::MAGNET_GRAB : 0.0) + PICKUP_REACH;
    const std::int64_t rows = rows_within(reach);
    const std::int64_t mixed_rows = rows > FIRST_MIXED_ROW ? (rows - FIRST_MIXED_ROW + 1) / 2 : 0;
    RunLimits limits;
    limits.score = std::min<std::int64_t>(static_cast<std::int64_t>(TovrinRunner::SCORE_LIMIT),
                                          static_cast<std::int64_t>(std::floor(points)));
    limits.water = rows * TRAIL_WATER + mixed_rows * MIXED_WATER + (power_ups ? sky_water_within(reach) : 0);
    return limits;
}

}  // namespace solvane::server

/*
 * Advances a run tick by tick. Commands only pick a target lane or start a jump or slide; the tick
 * then counts timers down, sets speed, adds distance and score, moves the body, loads rows,
 * resolves contacts and drops passed items. Power-ups are measured in distance, not time, so they
 * run out as the runner advances. The track is shared by these steps and must stay sorted by
 * distance. While a crash is set, a tick does nothing but clear the events.
 */
#include "domain/runner.h"

#include "domain/item_kinds.h"

#include <algorithm>
#include <cmath>

namespace solvane {

using Kind = TovrinEncounter::Kind;

namespace {

constexpr double TIMER_EPSILON = 0.00001;
constexpr double JET_BOOST_FULL = 20.0;  // metres of flight left until which the boost is full
constexpr double JET_BOOST_NONE = 12.0;
constexpr double MAGNET_HOLD_HEIGHT = 0.52;  // how far above the feet a pulled bottle floats
constexpr int SKY_WATER_GROUP = 4;
// Rows kept behind the next row to load: far more than any checkpoint reaches back.
constexpr int ROWS_KEPT_BEHIND = 24;

bool by_distance(const TovrinEncounter& a, const TovrinEncounter& b) { return a.at < b.at; }

double count_down(double value, double dt) { return std::max(0.0, value - dt); }

}  // namespace

std::string_view command_name(Command command) {
    static constexpr std::string_view NAMES[] = {"LEFT", "RIGHT", "JUMP", "SLIDE"};
    return NAMES[static_cast<int>(command)];
}

double TovrinRunner::power_meters(Kind kind) { return item_kind(kind).power_meters; }

// Loads the first rows at once, so the track is filled before the first tick.
TovrinRunner::TovrinRunner(std::int64_t seed, const TovrinLooks& looks) : course(seed, looks) {
    events.reserve(16);
    fill_track();
}

// Returns whether the input took effect; a lane change past the outer lanes -1 and 1, or a jump or
// slide begun during another or in flight, is refused.
bool TovrinRunner::command(Command input) {
    const bool flying = power_active(Kind::JETPACK);
    switch (input) {
        case Command::LEFT:
        case Command::RIGHT: {
            const int target = std::clamp(lane + (input == Command::LEFT ? -1 : 1), -1, 1);
            if (target == lane) return false;
            lane = target;
            return true;
        }
        case Command::JUMP:
            if (flying || jump_time > 0 || slide_time > 0) return false;
            // The spring raises take-off speed from 7.7 to about 9.47, and so the peak from
            // roughly 1.56 to 2.36.
            vertical_speed = TAKEOFF * (power_active(Kind::BOUNCE) ? SPRING_TAKEOFF_FACTOR : 1.0);
            // Any positive value marks the runner as airborne; step_body moves y only while this
            // is above 0.
            jump_time = 0.001;
            landing_time = 0.0;
            return true;
        case Command::SLIDE:
            if (flying || jump_time > 0 || slide_time > 0) return false;
            slide_time = SLIDE_TIME;
            return true;
    }
    return false;
}

void TovrinRunner::tick(double dt, double course_scale) {
    events.clear();
    if (crash != 0) return;
    spawn_jet_water();
    count_down_timers(dt);

    // Read before distance grows, so the tick that uses up the jet still counts as flight and
    // step_body can land the runner.
    const bool flying = power_active(Kind::JETPACK);
    speed = TovrinCourse::speed_at(distance, pressure_time > 0);
    // With 20 m or more left the factor is 1.25, at 16 m it is 1.125, and from 12 m down it is 1.
    if (flying) speed *= 1 + JET_ACCELERATION * smoothstep(JET_BOOST_NONE, JET_BOOST_FULL, power_remaining());
    speed *= course_scale;

    const double metres = speed * dt;
    // The last flight tick may overshoot: a 0.3 m step with 0.1 m left counts only 0.1 m as flown.
    const double flown = flying ? std::min(metres, power_remaining()) : 0.0;
    distance += metres;
    add_focus_and_score(metres, flown);

    step_body(dt, flying);
    fill_track();
    contact_pass(flying);
    if (crash != 0) return;
    // Runs again after the contacts, so a jet pickup set there gets its bottles in the same tick.
    spawn_jet_water();
    prune_track();
}

void TovrinRunner::count_down_timers(double dt) {
    time += dt;
    protection = count_down(protection, dt);
    pressure_time = count_down(pressure_time, dt);
    haze_time = count_down(haze_time, dt);
    repeat_time = count_down(repeat_time, dt);
    // The tolerance treats a tiny rounding remainder of the countdown as expired.
    if (repeat_time < TIMER_EPSILON) substance_streak = 0;
}

void TovrinRunner::step_body(double dt, bool flying) {
    const double target_x = lane * TovrinEncounter::WIDTH;
    const double step = LANE_SPEED * dt;
    // Clamping to the target prevents overshoot. At 60 ticks a second a step is 0.23, so a lane of
    // 2.1 takes 10 ticks.
    x = x < target_x ? std::min(target_x, x + step) : std::max(target_x, x - step);
    slide_time = count_down(slide_time, dt);
    landing_time = count_down(landing_time, dt);

    if (flying) {
        y = jet_height_at(distance);
        // The exact comparison works because power_remaining clamps to 0.0.
        if (power_remaining() == 0.0) {  // this tick used up the jet: land
            protection = std::max(protection, JET_LANDING_PROTECTION);
            landing_time = LANDING_SECONDS;
        }
        return;
    }
    if (jump_time > 0) {
        jump_time += dt;
        y += vertical_speed * dt;
        vertical_speed -= GRAVITY * dt;
        if (y <= 0) {
            y = 0.0;
            jump_time = 0.0;
            vertical_speed = 0.0;
            landing_time = LANDING_SECONDS;
        }
    }
}

Box TovrinRunner::body() const {
    // Sliding lowers only the top: 0.56 passes under a bar whose box starts at 0.82, while the
    // standing 1.48 does not.
    const double height = slide_time > 0 ? SLIDE_HEIGHT : STAND_HEIGHT;
    return {{x - 0.31, y, -0.24}, {0.62, height, 0.48}};
}

double TovrinRunner::power_remaining() const { return std::max(0.0, power_end - distance); }

bool TovrinRunner::power_active(Kind kind) const { return power_kind == kind && power_remaining() > 0; }

// Height rises over the first 11 m and falls over the last 22 m: 5.5 m into the flight, or 11 m
// before its end, it is 12.
double TovrinRunner::jet_height_at(double at) const {
    const double left = power_end - at;
    const double flight = power_meters(Kind::JETPACK);
    return JET_HEIGHT * smoothstep(0, JET_LAUNCH_METERS, flight - left) * smoothstep(0, JET_LANDING_METERS, left);
}

Vec3 TovrinRunner::water_position(const TovrinEncounter& item) const {
    Vec3 p = item.position_on_road(distance);
    if (item.kind != Kind::WATER) return p;
    if (item.variant == JET_WATER_VARIANT) {
        p.y = JET_HEIGHT;
    } else if (power_active(Kind::MAGNET)) {
        // The pull is full within 4 m, half at 8.5 m and gone from 13 m, measured along the road
        // both ahead and behind.
        const double pull = 1 - smoothstep(MAGNET_GRAB, MAGNET_RANGE, std::fabs(p.z));
        p.x += (x - p.x) * pull;
        p.y = pull * (y + MAGNET_HOLD_HEIGHT);
    }
    return p;
}

void TovrinRunner::spawn_jet_water() {
    if (!jet_pickup) return;
    const int jet_id = jet_pickup->id;
    // Cleared first so that one pickup lays its bottles only once.
    jet_pickup.reset();
    const double start = power_end - power_meters(Kind::JETPACK);
    int air_lane = lane;
    // A generator of its own, seeded by course and pickup, repeats the same lanes for the same
    // jet.
    TovrinRandom rng(seed_hash({course.seed_value, jet_id}));
    for (int slot = 0; slot < JET_WATER_COUNT; ++slot) {
        // Every four bottles the line changes lane: from an outer lane to the middle, from the
        // middle to a random side.
        if (slot > 0 && slot % SKY_WATER_GROUP == 0) {
            if (air_lane != 0) {
                air_lane = 0;
            } else {
                air_lane = rng.integer(0, 1) == 1 ? 1 : -1;
            }
        }
        // Negative ids in blocks of 16 keep flights apart: jet 3 uses -49 to -64, jet 4 starts at
        // -65. The last bottle lies 90 m in, before the descent begins at 93 m.
        track.emplace_back(-(jet_id * JET_WATER_COUNT + slot + 1), Kind::WATER, air_lane,
                           start + SKY_WATER_FIRST + SKY_WATER_SPACING * slot, false, JET_WATER_VARIANT);
    }
    std::stable_sort(track.begin(), track.end(), by_distance);
}

void TovrinRunner::fill_track() {
    while (course.lead_distance(next_row) <= distance + TovrinCourse::AHEAD) {
        const std::vector<TovrinEncounter> row = course.row(next_row);
        // Rows may overlap slightly at their ends; merging keeps the track in `at` order.
        const auto old_end = static_cast<std::ptrdiff_t>(track.size());
        track.insert(track.end(), row.begin(), row.end());
        // Both halves must already be sorted by distance, the old track and the new row alike.
        std::inplace_merge(track.begin(), track.begin() + old_end, track.end(), by_distance);
        ++next_row;
    }
}

void TovrinRunner::prune_track() {
    // Stops at the first item no more than 55 m behind, which is enough because the track is
    // sorted.
    const auto behind = std::find_if(track.begin(), track.end(),
                                     [this](const TovrinEncounter& e) { return distance - e.at <= TRACK_BEHIND; });
    track.erase(track.begin(), behind);
    course.forget_before(next_row - ROWS_KEPT_BEHIND);
}

}  // namespace solvane

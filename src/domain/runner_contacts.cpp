// What the runner's body touches and what each touch means: water and food are collected,
// obstacles end the run, and risky items cost focus, points and clear vision, more when repeated.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "domain/item_kinds.h"
#include "domain/runner.h"

namespace solvane {

using Kind = TovrinEncounter::Kind;
using Phase = TovrinEncounter::Phase;

namespace {

// Haze below this many seconds counts as over when distance is credited, so a tiny rounding
// remainder cannot hold focus back.
constexpr double TIMER_EPSILON = 0.00001;
constexpr double HAZE_CARRY = 0.32;      // share of the haze left that a new hit adds on top
constexpr double HAZE_FADE_SECONDS = 2.35;
constexpr double MIN_LEAVE_BEHIND = 1.05;
// Arms are row × 24 + 21; praise comes for every third row's arm only.
constexpr int HWINDI_PRAISE_PERIOD = 72;
// The period is three rows of 24. Row 0 has id 21 and row 3 has id 93, and both leave 21 when
// divided by 72; row 1 has id 45 and does not.
constexpr int HWINDI_PRAISE_REMAINDER = 21;

}  // namespace

double TovrinRunner::penalty_rate(Kind kind) { return item_kind(kind).penalty_rate; }

// Focus is computed afresh from clean_distance, so whatever clears focus must clear that distance
// too, or the next clean step would bring it back. Focus is updated before the score, so a step
// that reaches a new level is already paid at it. Score still grows during haze, but at the plain
// rate.
void TovrinRunner::add_focus_and_score(double metres, double flown) {
    if (haze_time < TIMER_EPSILON) {
        clean_distance += metres;
        focus = std::min(MAX_FOCUS, static_cast<int>(std::floor(clean_distance / FOCUS_DISTANCE)));
    }
    score = std::min(SCORE_LIMIT, score + (metres + 2 * flown) * focus_multiplier());
}

// Walks the track in order and settles each encounter at most once: by touch through
// resolve_contact, or by being left behind. The done flag is what prevents a second event on later
// passes.
void TovrinRunner::contact_pass(bool flying) {
    const Box me = body();
    for (TovrinEncounter& e : track) {
        if (e.done) continue;
        // Pickups can be touched in any phase; everything else counts only while ACTIVE.
        const bool in_window = e.is_pickup() || e.phase(distance, speed) == Phase::ACTIVE;
        Box box = e.hitbox(distance);
        if (e.kind == Kind::WATER) {
            const Vec3 shown = water_position(e);
            const Vec3 road = e.position_on_road(distance);
            // Shifts the box by the gap between water_position and the road position, so contact
            // follows the shown place. With shown.x 0.5 and road.x 2.0 the box moves by -1.5.
            box.lower = {box.lower.x + shown.x - road.x, box.lower.y + shown.y - road.y, box.lower.z + shown.z - road.z};
        }
        // The magnet looks only at distance along the road, ahead or behind, so water is taken
        // without its box meeting the body.
        const bool pulled = e.kind == Kind::WATER && power_active(Kind::MAGNET) && std::fabs(e.at - distance) <= MAGNET_GRAB;
        if (pulled || (in_window && box.intersects(me))) {
            resolve_contact(e);
            // A crash ends the pass at once, leaving later encounters untouched and crash holding
            // the first fatal id.
            if (crash != 0) return;
        } else if (e.is_hwindi_reach()) {
            // A reach ends by its phase, not by distance, so it stays open until PASSED even when
            // the runner is beyond it.
            if (e.phase(distance, speed) != Phase::PASSED) continue;
            e.done = true;
            if (!flying && e.is_choice() && e.id % HWINDI_PRAISE_PERIOD == HWINDI_PRAISE_REMAINDER) {
                add_event(EventType::HWINDI_CLEAR, e);
            }
        } else if (distance > e.at + std::max(MIN_LEAVE_BEHIND, TovrinCourse::clearance(e))) {
            // Missed pickups are closed silently; only the others report CLEAR.
            e.done = true;
            if (!e.is_pickup()) add_event(EventType::CLEAR, e);
        }
    }
}

// The order of the branches is the rule: water, food and power-ups are collected even under
// protection, while protection or the jetpack shields from risky items and obstacles alike.
// Because crash uses 0 for none, an obstacle's id must not be 0.
void TovrinRunner::resolve_contact(TovrinEncounter& e) {
    if (e.done) return;
    e.done = true;
    if (e.kind == Kind::WATER) {
        ++water;
        add_event(EventType::WATER, e);
    } else if (e.kind == Kind::FOOD) {
        ++food_count;
        add_event(EventType::FOOD, e);
    } else if (e.is_powerup()) {
        pick_up_power(e);
        add_event(EventType::POWERUP, e);
    } else if (protection > 0 || power_active(Kind::JETPACK)) {
        add_event(EventType::PROTECTED, e);
    } else if (e.is_choice()) {
        take_risky_item(e);
    } else {
        crash = e.id;
        add_event(EventType::CRASH, e);
    }
}

// Only one power is held, so a new one replaces the old and its remaining metres are lost. The end
// is a point on the road, not a time.
void TovrinRunner::pick_up_power(const TovrinEncounter& power) {
    power_kind = power.kind;
    power_end = distance + power_meters(power.kind);
    used_power = true;
    if (power.kind == Kind::JETPACK) {
        // Flight starts from a clean state: a jump or slide in progress is cancelled.
        jump_time = 0.0;
        slide_time = 0.0;
        vertical_speed = 0.0;
        jet_pickup = power;
    }
}

void TovrinRunner::take_risky_item(const TovrinEncounter& item) {
    focus = 0;
    clean_distance = 0.0;
    ++substance_streak;
    repeat_time = REPEAT_WINDOW;
    // The streak was already raised, so a first hit pays the plain rate. With a rate of 0.10 and a
    // step of 0.05, a third hit would pay 0.20, unless MAX_PENALTY is lower.
    const double rate = std::min(MAX_PENALTY, penalty_rate(item.kind) + (substance_streak - 1) * REPEAT_STEP);
    const auto whole_score = static_cast<std::int64_t>(score);
    // Rounds up on the whole part of the score: 101.7 at a rate of 0.10 loses 11 and leaves 90.7.
    // The cap keeps rounding from taking more than there is.
    const auto penalty = std::min(whole_score, static_cast<std::int64_t>(std::ceil(whole_score * rate)));
    penalty_points += static_cast<int>(penalty);
    ++penalty_hits;
    score = std::max(0.0, score - static_cast<double>(penalty));
    // With one second of haze left, a new hit lasts HAZE_SECONDS plus 0.32, up to the maximum.
    haze_time = std::min(MAX_HAZE_SECONDS, HAZE_SECONDS + HAZE_CARRY * haze_time);
    if (substance_streak >= 2) pressure_time = PRESSURE_SECONDS;

    TovrinEvent event{EventType::FOCUS_LOST, item.id, item.kind};
    event.variant = item.variant;
    event.penalty = static_cast<int>(penalty);
    event.hwindi = item.hwindi;
    events.push_back(event);
}

void TovrinRunner::add_event(EventType type, const TovrinEncounter& e) {
    TovrinEvent event{type, e.id, e.kind};
    // The variant is filled in for these two types only; FOCUS_LOST is built in take_risky_item
    // because it also carries the penalty.
    if (type == EventType::FOOD || type == EventType::PROTECTED) event.variant = e.variant;
    if (type == EventType::PROTECTED) event.substance = e.is_choice();
    events.push_back(event);
}

// Stays at full strength while at least HAZE_FADE_SECONDS remain, then eases to zero.
double TovrinRunner::haze_amount() const { return smoothstep(0, HAZE_FADE_SECONDS, haze_time); }

double TovrinRunner::focus_multiplier() const { return haze_time > 0 ? 1.0 : 1 + FOCUS_STEP * focus; }

double TovrinRunner::multiplier() const {
    return focus_multiplier() * (power_active(Kind::JETPACK) ? JET_SCORE_MULTIPLIER : 1.0);
}

// Compares doubles exactly, with no tolerance. A field added to the checkpoint must be added here,
// or differing states will compare equal.
bool TovrinCheckpoint::operator==(const TovrinCheckpoint& o) const {
    return track == o.track && next_row == o.next_row && time == o.time && distance == o.distance &&
           speed == o.speed && x == o.x && lane == o.lane && y == o.y && vertical_speed == o.vertical_speed &&
           jump_time == o.jump_time && slide_time == o.slide_time && landing_time == o.landing_time &&
           focus == o.focus && score == o.score && water == o.water && substance_streak == o.substance_streak &&
           pressure_time == o.pressure_time && haze_time == o.haze_time && repeat_time == o.repeat_time &&
           clean_distance == o.clean_distance && food_count == o.food_count && penalty_points == o.penalty_points &&
           penalty_hits == o.penalty_hits && power_kind == o.power_kind && power_end == o.power_end;
}

bool TovrinRunnerState::operator==(const TovrinRunnerState& o) const {
    return TovrinCheckpoint::operator==(o) && protection == o.protection && crash == o.crash &&
           used_power == o.used_power && jet_pickup == o.jet_pickup && events == o.events;
}

void TovrinRunner::restore(const TovrinCheckpoint& c, bool preserve_penalties) {
    // Taken before the overwrite, since the penalties paid since the checkpoint are worked out
    // from it.
    const TovrinCheckpoint now = checkpoint();
    // Replaces only the checkpoint part; the fields that TovrinRunnerState adds are handled at the
    // end.
    static_cast<TovrinCheckpoint&>(*this) = c;
    if (preserve_penalties && now.penalty_hits > c.penalty_hits) {
        // The road is run again, but what the risky items cost stays paid.
        score = std::max(0.0, score - (now.penalty_points - c.penalty_points));
        // If the checkpoint had 500 points and 20 in penalties, and 70 are paid by now, the score
        // becomes 450. Keeping the newer totals lets a later checkpoint carry them on.
        penalty_points = now.penalty_points;
        penalty_hits = now.penalty_hits;
        haze_time = std::max(haze_time, now.haze_time);
        pressure_time = std::max(pressure_time, now.pressure_time);
        repeat_time = std::max(repeat_time, now.repeat_time);
        substance_streak = std::max(substance_streak, now.substance_streak);
        focus = 0;
        clean_distance = 0.0;
    }
    // used_power stays: a run that ever picked up a power-up is ranked by those rules.
    protection = RESTORE_PROTECTION;
    crash = 0;
    jet_pickup.reset();
    events.clear();
}

}  // namespace solvane

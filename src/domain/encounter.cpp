/*
 * Works out what an encounter means to a runner at a given travel and speed: its phase, its box
 * and its warning. Nothing here changes the encounter, so results depend only on its fields and
 * the arguments. Most traits come from the item_kind table, but an arm only borrows a kind, so
 * phase, warning and hitbox test is_hwindi_reach first.
 */
#include "domain/encounter.h"

#include "domain/item_kinds.h"

#include <algorithm>

namespace solvane {

using Kind = TovrinEncounter::Kind;
using Phase = TovrinEncounter::Phase;
using Hwindi = TovrinEncounter::Hwindi;
using HwindiState = TovrinEncounter::HwindiState;

namespace {

constexpr double PASSED_BEHIND = 1.3;
constexpr double KOMBI_PASSED_BEHIND = 2.05;
constexpr double CONTACT_LEAD = 0.09;
// How far ahead of the runner's centre the kombi's box reaches when the boxes first meet.
constexpr double KOMBI_REACH_AHEAD = 1.99;

constexpr Vec3 ARM_SIZE{0.48, 0.43, 0.54};

}  // namespace

// The arm shares the kombi's `at` but sits in lane 0, and reach_from_lane keeps the side it comes
// from, which hitbox needs. Set hwindi on the kombi first, as it decides the arm's kind.
TovrinEncounter TovrinEncounter::make_reach(int key) const {
    Kind arm_kind = Kind::CRATE;  // a plain reach is an obstacle
    if (hwindi == Hwindi::BEER) arm_kind = Kind::ALCOHOL;
    if (hwindi == Hwindi::PACKET) arm_kind = Kind::DRUG;
    TovrinEncounter arm(key, arm_kind, 0, at);
    arm.hwindi = hwindi;
    arm.reach_from_lane = lane;
    return arm;
}

// Seconds until the runner is level with the hand, negative once past it: 12 m at speed 16 gives
// 0.75. The floor of 0.1 avoids dividing by zero.
double TovrinEncounter::hwindi_seconds(double at, double travel, double speed) {
    return (at - HWINDI_Z - travel) / std::max(speed, 0.1);
}

// Time falls as the runner advances, so the thresholds must descend from HWINDI_WARNING to
// HWINDI_PASSED for each state to be reached.
HwindiState TovrinEncounter::hwindi_state(double at, double travel, double speed) {
    const double s = hwindi_seconds(at, travel, speed);
    if (s > HWINDI_WARNING) return HwindiState::APPROACHING;
    if (s > HWINDI_EXTENSION) return HwindiState::WARNING;
    if (s >= HWINDI_WITHDRAW) return HwindiState::REACHING;
    if (s > HWINDI_PASSED) return HwindiState::RECOVERING;
    return HwindiState::PASSED;
}

Phase TovrinEncounter::phase(double travel, double speed) const {
    if (done) return Phase::PASSED;
    if (is_hwindi_reach()) {
        switch (hwindi_state(at, travel, speed)) {
            case HwindiState::APPROACHING: return Phase::FAR;
            case HwindiState::WARNING: return Phase::CUE;
            case HwindiState::REACHING: return Phase::ACTIVE;
            case HwindiState::RECOVERING:
            case HwindiState::PASSED: return Phase::PASSED;
        }
    }
    const bool kombi = kind == Kind::KOMBI;
    // Measured in metres, so an item just behind the runner stays ACTIVE until this distance is
    // exceeded.
    if (travel > at + (kombi ? KOMBI_PASSED_BEHIND : PASSED_BEHIND)) return Phase::PASSED;
    const double remaining = (at - travel) / speed;
    if (remaining > CUE_SECONDS) return Phase::FAR;
    // A kombi's long box touches early: at speed 10.8 the lead is 1.99 / 10.8 = 0.18 s. Above
    // about 22.1 the 0.09 s minimum takes over.
    const double lead = kombi ? std::max(CONTACT_LEAD, KOMBI_REACH_AHEAD / speed) : CONTACT_LEAD;
    return remaining > lead ? Phase::CUE : Phase::ACTIVE;
}

std::string_view TovrinEncounter::warning() const {
    if (is_hwindi_reach()) {
        if (hwindi == Hwindi::BEER) return "One sip? · Move away";
        if (hwindi == Hwindi::PACKET) return "Unsafe offer · Move away";
        return "Watch the reaching arm · Change lanes";
    }
    return item_kind(kind).warning;
}

// An arm answers by the kind make_reach gave it.
bool TovrinEncounter::is_choice() const { return item_kind(kind).role == ItemRole::RISKY; }

bool TovrinEncounter::is_pickup() const {
    const ItemRole role = item_kind(kind).role;
    return role == ItemRole::PICKUP || role == ItemRole::POWER_UP;
}

bool TovrinEncounter::is_powerup(Kind kind) { return item_kind(kind).role == ItemRole::POWER_UP; }

std::string_view TovrinEncounter::power_name(Kind kind) { return item_kind(kind).power_name; }

// z is negative ahead and positive behind: an item at 100 seen from 90 has z = −10.
Vec3 TovrinEncounter::position_on_road(double travel) const {
    return {lane * WIDTH, 0.0, travel - at};
}

// Item boxes are stored relative to the item's spot on the road, while an arm's box is centred on
// the hand. Passing `at` as travel removes the runner's distance, as clearance does.
Box TovrinEncounter::hitbox(double travel) const {
    if (is_hwindi_reach()) {
        const Vec3 centre{reach_from_lane * (WIDTH - HWINDI_HAND_X), HWINDI_HAND_Y, travel - at + HWINDI_Z};
        return {{centre.x - ARM_SIZE.x / 2, centre.y - ARM_SIZE.y / 2, centre.z - ARM_SIZE.z / 2}, ARM_SIZE};
    }
    const Box& shape = item_kind(kind).box;
    const Vec3 p = position_on_road(travel);
    return {{p.x + shape.lower.x, p.y + shape.lower.y, p.z + shape.lower.z}, shape.size};
}

// `at` is compared exactly, which suits rows regenerated from the same seed. A new field has to be
// added here too.
bool TovrinEncounter::operator==(const TovrinEncounter& o) const {
    return id == o.id && kind == o.kind && lane == o.lane && at == o.at && done == o.done &&
           variant == o.variant && hwindi == o.hwindi && reach_from_lane == o.reach_from_lane;
}

std::string_view kind_name(Kind kind) { return item_kind(kind).name; }

// The table is indexed by the enum's value, so its order must follow the enum.
std::string_view phase_name(Phase phase) {
    static constexpr std::string_view NAMES[] = {"FAR", "CUE", "ACTIVE", "PASSED"};
    return NAMES[static_cast<int>(phase)];
}

std::string_view hwindi_name(Hwindi hwindi) {
    static constexpr std::string_view NAMES[] = {"NONE", "BEER", "REACH", "PACKET"};
    return NAMES[static_cast<int>(hwindi)];
}

std::string_view hwindi_state_name(HwindiState state) {
    static constexpr std::string_view NAMES[] = {"APPROACHING", "WARNING", "REACHING", "RECOVERING", "PASSED"};
    return NAMES[static_cast<int>(state)];
}

}  // namespace solvane

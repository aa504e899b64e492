#include "domain/encounter.h"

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

struct BoxShape {
    Vec3 offset;
    Vec3 size;
};

BoxShape shape_of(Kind kind) {
    switch (kind) {
        case Kind::CRATE: return {{-0.72, 0.0, -0.37}, {1.44, 0.6, 0.74}};
        case Kind::KOMBI: return {{-0.79, 0.0, -1.75}, {1.58, 1.92, 3.5}};
        case Kind::BAR: return {{-0.72, 0.82, -0.37}, {1.44, 0.66, 0.74}};
        case Kind::PUDDLE: return {{-0.83, 0.0, -0.65}, {1.66, 0.12, 1.3}};
        case Kind::ALCOHOL:
        case Kind::VAPE:
        case Kind::DRUG:
        case Kind::CANNABIS:
        case Kind::BEER_CAN: return {{-0.62, 0.0, -0.37}, {1.24, 0.86, 0.74}};
        case Kind::WATER:
        case Kind::FOOD:
        case Kind::MAGNET:
        case Kind::JETPACK:
        case Kind::BOUNCE: break;
    }
    return {{-0.42, 0.19, -0.43}, {0.84, 0.92, 0.86}};
}

constexpr Vec3 ARM_SIZE{0.48, 0.43, 0.54};

}  // namespace

TovrinEncounter TovrinEncounter::make_reach(int key) const {
    Kind arm_kind = Kind::CRATE;  // a plain reach is an obstacle
    if (hwindi == Hwindi::BEER) arm_kind = Kind::ALCOHOL;
    if (hwindi == Hwindi::PACKET) arm_kind = Kind::DRUG;
    TovrinEncounter arm(key, arm_kind, 0, at);
    arm.hwindi = hwindi;
    arm.reach_from_lane = lane;
    return arm;
}

double TovrinEncounter::hwindi_seconds(double at, double travel, double speed) {
    return (at - HWINDI_Z - travel) / std::max(speed, 0.1);
}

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
    if (travel > at + (kombi ? KOMBI_PASSED_BEHIND : PASSED_BEHIND)) return Phase::PASSED;
    const double remaining = (at - travel) / speed;
    if (remaining > CUE_SECONDS) return Phase::FAR;
    const double lead = kombi ? std::max(CONTACT_LEAD, KOMBI_REACH_AHEAD / speed) : CONTACT_LEAD;
    return remaining > lead ? Phase::CUE : Phase::ACTIVE;
}

std::string_view TovrinEncounter::warning() const {
    if (is_hwindi_reach()) {
        if (hwindi == Hwindi::BEER) return "One sip? · Move away";
        if (hwindi == Hwindi::PACKET) return "Unsafe offer · Move away";
        return "Watch the reaching arm · Change lanes";
    }
    switch (kind) {
        case Kind::CRATE: return "Swipe up to jump";
        case Kind::BAR: return "Swipe down to slide";
        case Kind::KOMBI: return "Kombi ahead — change lanes";
        case Kind::PUDDLE: return "Swipe sideways to dodge";
        case Kind::ALCOHOL:
        case Kind::BEER_CAN: return "Alcohol ahead · change lanes";
        case Kind::CANNABIS: return "Mbanje (cannabis) · change lanes";
        case Kind::VAPE:
        case Kind::DRUG: return "Risky item · change lanes";
        default: return {};
    }
}

bool TovrinEncounter::is_choice() const {
    switch (kind) {
        case Kind::ALCOHOL:
        case Kind::VAPE:
        case Kind::DRUG:
        case Kind::CANNABIS:
        case Kind::BEER_CAN: return true;
        default: return false;
    }
}

bool TovrinEncounter::is_pickup() const {
    return kind == Kind::WATER || kind == Kind::FOOD || is_powerup();
}

std::string_view TovrinEncounter::power_name(Kind kind) {
    switch (kind) {
        case Kind::MAGNET: return "Water Magnet";
        case Kind::JETPACK: return "Sky Jet";
        case Kind::BOUNCE: return "Spring Shoes";
        default: return {};
    }
}

Vec3 TovrinEncounter::position_on_road(double travel) const {
    return {lane * WIDTH, 0.0, travel - at};
}

Box TovrinEncounter::hitbox(double travel) const {
    if (is_hwindi_reach()) {
        const Vec3 centre{reach_from_lane * (WIDTH - HWINDI_HAND_X), HWINDI_HAND_Y, travel - at + HWINDI_Z};
        return {{centre.x - ARM_SIZE.x / 2, centre.y - ARM_SIZE.y / 2, centre.z - ARM_SIZE.z / 2}, ARM_SIZE};
    }
    const BoxShape shape = shape_of(kind);
    const Vec3 p = position_on_road(travel);
    return {{p.x + shape.offset.x, p.y + shape.offset.y, p.z + shape.offset.z}, shape.size};
}

bool TovrinEncounter::operator==(const TovrinEncounter& o) const {
    return id == o.id && kind == o.kind && lane == o.lane && at == o.at && done == o.done &&
           variant == o.variant && hwindi == o.hwindi && reach_from_lane == o.reach_from_lane;
}

std::string_view kind_name(Kind kind) {
    static constexpr std::string_view NAMES[] = {"WATER",    "CRATE", "BAR",  "PUDDLE", "ALCOHOL",
                                                 "VAPE",     "DRUG",  "CANNABIS", "BEER_CAN", "FOOD",
                                                 "KOMBI",    "MAGNET", "JETPACK", "BOUNCE"};
    return NAMES[static_cast<int>(kind)];
}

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

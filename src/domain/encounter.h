// One thing on the road: a bottle, a food, a power-up, an obstacle, a risky item,
// or a conductor's reaching arm. It owns the timing rules that say when it can touch
// the runner and the box it touches with, so the course and the runner share one set.
#pragma once

#include <string_view>

#include "domain/geometry.h"

namespace solvane {

class TovrinEncounter {
public:
    // What each kind is to the rules is in item_kinds.h.
    enum class Kind { WATER, CRATE, BAR, PUDDLE, ALCOHOL, VAPE, DRUG, CANNABIS, BEER_CAN, FOOD, KOMBI, MAGNET, JETPACK, BOUNCE };
    enum class Phase { FAR, CUE, ACTIVE, PASSED };
    enum class Hwindi { NONE, BEER, REACH, PACKET };
    enum class HwindiState { APPROACHING, WARNING, REACHING, RECOVERING, PASSED };

    static constexpr double WIDTH = 2.1;
    static constexpr double LANE_SPEED = 13.8;
    static constexpr double TAKEOFF = 7.7;
    static constexpr double GRAVITY = 19.0;
    static constexpr double SLIDE_TIME = 0.83;
    static constexpr double SLIDE_HEIGHT = 0.56;
    static constexpr double CUE_SECONDS = 1.15;
    static constexpr double HWINDI_Z = -0.6;
    static constexpr double HWINDI_HAND_X = 1.99;
    static constexpr double HWINDI_HAND_Y = 1.23;
    static constexpr double HWINDI_WARNING = 1.45;
    static constexpr double HWINDI_EXTENSION = 0.16;
    static constexpr double HWINDI_WITHDRAW = -0.09;
    static constexpr double HWINDI_PASSED = -0.46;

    int id = 0;
    Kind kind = Kind::WATER;
    int lane = 0;
    double at = 0.0;
    bool done = false;
    int variant = 0;
    Hwindi hwindi = Hwindi::NONE;
    int reach_from_lane = 0;

    TovrinEncounter() = default;
    TovrinEncounter(int id, Kind kind, int lane, double at, bool done = false, int variant = 0)
        : id(id), kind(kind), lane(lane), at(at), done(done), variant(variant) {}

    TovrinEncounter copy() const { return *this; }
    bool is_hwindi_reach() const { return reach_from_lane != 0; }
    TovrinEncounter make_reach(int key) const;

    static double hwindi_seconds(double at, double travel, double speed);
    static HwindiState hwindi_state(double at, double travel, double speed);

    Phase phase(double travel, double speed) const;
    std::string_view warning() const;

    bool is_choice() const;
    bool is_pickup() const;
    bool is_powerup() const { return is_powerup(kind); }
    static bool is_powerup(Kind kind);
    static std::string_view power_name(Kind kind);

    Vec3 position_on_road(double travel) const;
    Box hitbox(double travel) const;

    bool operator==(const TovrinEncounter& other) const;
    bool operator!=(const TovrinEncounter& other) const { return !(*this == other); }
};

std::string_view kind_name(TovrinEncounter::Kind kind);
std::string_view phase_name(TovrinEncounter::Phase phase);
std::string_view hwindi_name(TovrinEncounter::Hwindi hwindi);
std::string_view hwindi_state_name(TovrinEncounter::HwindiState state);

}  // namespace solvane

// The course: an endless road generated row by row from one seed.
// Every row leaves a lane free that a runner can still reach with hazy vision,
// so a crash is always the runner's choice, never the generator's.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "domain/encounter.h"
#include "domain/item_looks.h"
#include "domain/random.h"

namespace solvane {

// One row of the course.
struct TovrinSection {
    double center = 0.0;
    double end = 0.0;
    int safe = 0;
    int kind = -1;  // the primary hazard's Kind; -1 only for the virtual row before row 0
    std::vector<TovrinEncounter> items;
    bool mixed_trail = false;
};

class TovrinCourse {
public:
    using Kind = TovrinEncounter::Kind;

    static constexpr double AHEAD = 82.0;
    static constexpr double SPEED_START = 10.8;
    static constexpr double SPEED_CAP = 23.5;
    static constexpr double OPENING_ACCELERATION = 0.031;
    static constexpr double DISTANCE_ACCELERATION = 0.011;
    static constexpr double PRESSURE_SPEED = 1.2;
    static constexpr double HAZE_REACTION = 0.58;
    static constexpr int HAZARD_COUNT = 9;
    static constexpr Kind HAZARDS[HAZARD_COUNT] = {Kind::CRATE,    Kind::BAR,      Kind::PUDDLE,
                                                   Kind::ALCOHOL,  Kind::VAPE,     Kind::DRUG,
                                                   Kind::CANNABIS, Kind::BEER_CAN, Kind::KOMBI};
    static constexpr double WEIGHTS[HAZARD_COUNT] = {24, 22, 6, 18, 8, 5, 12, 12, 17};
    static constexpr double REGULAR_BOOST_GAP_MIN = 450.0;
    static constexpr double REGULAR_BOOST_GAP_MAX = 650.0;
    static constexpr double SKY_JET_GAP_MIN = 2400.0;
    static constexpr double SKY_JET_GAP_MAX = 3100.0;
    static constexpr double BOOST_CLEARANCE = 220.0;
    static constexpr double HWINDI_WEIGHTS[4] = {55.0, 30.0, 10.0, 5.0};

    // A row's layout; the course grows harder over its first DIFFICULTY_DISTANCE metres, each
    // chance and spacing moving from its opening value to its late one.
    static constexpr double DIFFICULTY_DISTANCE = 650.0;
    static constexpr double FIRST_CENTRE_MIN = 34.0, FIRST_CENTRE_MAX = 48.0;
    static constexpr double OPENING_SPACING_MIN = 34.0, OPENING_SPACING_MAX = 44.0;  // centre to centre
    static constexpr double LATE_SPACING_MIN = 27.0, LATE_SPACING_MAX = 37.0;
    static constexpr double SECOND_HAZARD_CHANCE_OPENING = 0.2, SECOND_HAZARD_CHANCE_LATE = 0.9;
    static constexpr double SECOND_HAZARD_SPREAD = 5.0;  // metres beyond the centre
    // A mixed trail: a beer can in the free lane with water before and after it, from row
    // FIRST_MIXED_ROW on and never on two rows in a row.
    static constexpr int FIRST_MIXED_ROW = 3;
    static constexpr double MIXED_CHANCE_OPENING = 0.15, MIXED_CHANCE_LATE = 0.46;
    static constexpr double CAN_SPREAD = 4.8;
    static constexpr double SECOND_CAN_CHANCE_LATE = 0.52;  // none at the opening
    static constexpr double SECOND_CAN_GAP_MIN = 5.8, SECOND_CAN_GAP_MAX = 7.8;
    static constexpr double CAN_WATER_GAP_MIN = 2.8, CAN_WATER_GAP_MAX = 4.1;
    static constexpr int WATER_BEFORE_CAN_MIN = 2, WATER_BEFORE_CAN_MAX = 3;
    static constexpr double WATER_AFTER_CAN_CHANCE = 0.55;  // always after a second can
    static constexpr int WATER_AFTER_CAN_MIN = 1, WATER_AFTER_CAN_MAX = 2;
    static constexpr double WATER_AFTER_CAN_GAP = 2.35;
    // The trail in the free lane: a few slots, one of them a food, the rest water.
    static constexpr int TRAIL_SLOTS_MIN = 3, TRAIL_SLOTS_MAX = 5;
    static constexpr double TRAIL_LEAD_MIN = 9.6, TRAIL_LEAD_MAX = 14.0;  // its start before the centre
    static constexpr double TRAIL_GAP_MIN = 1.9, TRAIL_GAP_MAX = 3.9;
    // Beer cans come in two sizes with a part each: the big one as a row's hazard, the small
    // ones on a mixed trail. Every other look comes from the catalogue's list (`TovrinLooks`).
    static constexpr int HAZARD_CAN_LOOK = 1, TRAIL_CAN_LOOK = 0;
    // A food behind a crate or bar that a jump or slide clears, from row 2 on.
    static constexpr double REWARD_CHANCE = 0.58;
    static constexpr double HWINDI_SPACING = 150.0;
    static constexpr double HWINDI_MIN_DISTANCE = 120.0;

    // Offsets of a row's encounter ids from row × ROW_IDS.
    static constexpr int ROW_IDS = 24;
    static constexpr int PRIMARY_ID = 1;
    static constexpr int SECOND_ID = 2;
    static constexpr int TRAIL_ID = 3;
    static constexpr int REWARD_ID = 9;
    static constexpr int LEAD_WATER_ID = 10;
    static constexpr int AFTER_WATER_ID = 13;
    static constexpr int SECOND_CAN_ID = 17;
    static constexpr int POWER_ID = 20;
    static constexpr int ARM_ID = 21;

    // `looks` outlives the course: it is the item catalogue's, made once for the program.
    TovrinCourse(std::int64_t seed, const TovrinLooks& looks);

    std::int64_t seed_value;
    TovrinRandom boost_rng;
    double next_regular_boost;
    double next_sky_jet;
    double next_boost_allowed = 0.0;
    bool next_regular_is_magnet;
    double last_hwindi = -150.0;

    // Fresh copies of a row's encounters, in `at` order.
    std::vector<TovrinEncounter> row(int index);
    double lead_distance(int index);
    void ensure(int index);
    TovrinSection section(int index);
    int generated_rows() const { return first_kept_ + kept_rows(); }
    int kept_rows() const { return static_cast<int>(sections_.size()); }

    // Rows before `index` are dropped to keep memory flat on an endless run. The course stays
    // a pure function of its seed: a dropped row that is asked for again is regenerated.
    void forget_before(int index);

    static double speed_at(double distance, bool impaired = false);
    static double clearance(const TovrinEncounter& item);
    static bool reachable(const TovrinSection& prior, int to_lane, const std::vector<TovrinEncounter>& hazards);
    static bool action_fits(const TovrinEncounter& item);
    static int variant_for(Kind kind, std::int64_t r, const TovrinLooks& looks);

private:
    void generate(int n);
    static Kind pick(TovrinRandom& rng, int avoid, bool opening);
    TovrinEncounter make_hazard(int id, Kind kind, int lane, double center, TovrinRandom& rng) const;
    int food_look(TovrinRandom& rng) const;
    void add_hwindi_if_safe(int n, const TovrinSection& prior, int safe, std::vector<TovrinEncounter>& hazards);
    struct LanePair {
        int primary;
        int spare;  // the lane of a second hazard
    };
    // A row's hazards for one proposed free lane, before it is known to be reachable.
    std::vector<TovrinEncounter> propose_hazards(TovrinRandom& rng, int n, Kind primary, LanePair lanes,
                                                        double center, double d, bool mixed) const;
    // The water and food in the free lane, and the bottles around a mixed trail's can.
    void lay_trail(TovrinRandom& rng, std::vector<TovrinEncounter>& items, int id, int lane, double center) const;
    static void lay_can_water(TovrinRandom& rng, std::vector<TovrinEncounter>& items, int id,
                              const std::vector<TovrinEncounter>& hazards);
    void place_power_up(TovrinSection& section, int base_id);
    const TovrinSection& stored(int index);

    // Rows from first_kept_ on; the newest row is always kept, as the next row's prior.
    const TovrinLooks* looks_;
    std::deque<TovrinSection> sections_;
    int first_kept_ = 0;
};

}  // namespace solvane

/*
 * Builds an endless road from one seed, row by row: each row gets hazards, a free lane with a
 * trail of pickups, and sometimes a power-up or a reaching arm. Asking for a row runs generate for
 * the rows up to it, in order, because a row starts from the end, free lane and kind of the one
 * before. A row's layout draws from a stream seeded by the seed and row number, while the power-up
 * schedule and last_hwindi carry over between rows. The order of draws is part of the result:
 * adding or moving one changes the road of a given seed.
 */
#include "domain/course.h"

#include <algorithm>
#include <cstdlib>

namespace solvane {

using Kind = TovrinEncounter::Kind;

namespace {

constexpr double CLEARANCE_MARGIN = 0.28;
// Metres added when generate raises a centre. They have to cover the primary hazard's clearance,
// since the fallback row is accepted without a call to reachable.
constexpr double MIN_RAISE_GAP = 3.0;
constexpr double LANE_SWITCH_SLACK = 0.08;  // per lane crossed, on top of the sideways travel time
constexpr double HWINDI_ESCAPE_SLACK = 0.06;
constexpr double ARM_REACH_AHEAD = 0.6;
constexpr double POWER_AHEAD = 10.0;
constexpr double REWARD_BEHIND = 6.0;
// The salts give arms and power-ups streams of their own, so draws there do not shift a row's
// hazards and trail.
constexpr int HWINDI_SALT = 3947;
constexpr int BOOST_SALT = 8649;
constexpr int LANE_ATTEMPTS = 6;  // free lanes proposed before the row falls back to the prior one
// The runner's speed a little past the first hazard's zone, where a lane change must be done.
constexpr double ZONE_SPEED_AHEAD = 5.0;
// What a slide under a bar and a jump over a crate must spare: seconds and metres.
constexpr double SLIDE_MARGIN = 0.22;
constexpr double JUMP_MARGIN = 0.12;

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// The lane `steps` to the right, wrapping from lane 1 to lane −1.
int lane_right_of(int lane, int steps) { return positive_mod(lane + 1 + steps, 3) - 1; }

// End 0 and lane 0 start the runner in the middle, and kind −1 matches no kind in pick's avoid
// test.
TovrinSection before_first_row() { return TovrinSection{}; }

}  // namespace

// Members initialise in the order the header declares them, and three of them draw from boost_rng,
// so reordering the declarations would change a seed's power-ups.
TovrinCourse::TovrinCourse(std::int64_t seed, const TovrinLooks& looks)
    : seed_value(seed),
      boost_rng(seed_hash({seed, BOOST_SALT})),
      next_regular_boost(boost_rng.real(REGULAR_BOOST_GAP_MIN, REGULAR_BOOST_GAP_MAX)),
      next_sky_jet(boost_rng.real(SKY_JET_GAP_MIN, SKY_JET_GAP_MAX)),
      next_regular_is_magnet(boost_rng.integer(0, 1) == 0),
      looks_(&looks) {}

// At 300 m this gives 10.8 + 6.2 + 1.1 = 18.1, or 19.3 impaired. The cap is reached at about 791
// m, or 682 m impaired; past both, impairment adds nothing.
double TovrinCourse::speed_at(double distance, bool impaired) {
    const double opening = std::min(distance, 200.0) * OPENING_ACCELERATION;
    const double later = std::max(0.0, distance - 200.0) * DISTANCE_ACCELERATION;
    return std::min(SPEED_CAP, SPEED_START + opening + later + (impaired ? PRESSURE_SPEED : 0.0));
}

// Applied on both sides of `at`. For an arm it is 0.27 + 0.28 = 0.55 m.
double TovrinCourse::clearance(const TovrinEncounter& item) {
    return item.hitbox(item.at).size.z / 2 + CLEARANCE_MARGIN;
}

// Assumes the runner leaves the last row in prior.safe at prior.end. The nearest zone of all the
// hazards sets the deadline, even one in a lane that is not crossed, and the time before it must
// hold the reaction plus a sideways move per lane. An arm blocks lane 0, the lane make_reach gives
// it.
bool TovrinCourse::reachable(const TovrinSection& prior, int to_lane, const std::vector<TovrinEncounter>& hazards) {
    double start = 0.0;
    bool first = true;
    for (const TovrinEncounter& h : hazards) {
        if (h.lane == to_lane) return false;
        const double zone = h.at - clearance(h);
        if (first || zone < start) start = zone;
        first = false;
    }
    const double v = speed_at(start + ZONE_SPEED_AHEAD, true);
    const int steps = std::abs(to_lane - prior.safe);
    const double lane_time = steps * (TovrinEncounter::WIDTH / TovrinEncounter::LANE_SPEED + LANE_SWITCH_SLACK);
    return (start - prior.end) / v >= HAZE_REACTION + lane_time;
}

// Tells whether a slide or jump gets past the item at unimpaired speed; generate lays a reward
// behind it only then.
bool TovrinCourse::action_fits(const TovrinEncounter& item) {
    const double v = speed_at(item.at);
    const double crossing = clearance(item) / v;
    const Box box = item.hitbox(item.at);
    if (item.kind == Kind::BAR) {
        // The body must stay low from the front of the zone to its back, so the crossing counts
        // twice.
        return TovrinEncounter::SLIDE_HEIGHT < box.lower.y && 2 * crossing + SLIDE_MARGIN < TovrinEncounter::SLIDE_TIME;
    }
    if (item.kind == Kind::CRATE) {
        // A jump timed to peak over the crate's centre.
        const double t = TovrinEncounter::TAKEOFF / TovrinEncounter::GRAVITY - crossing;
        // t is the time since take-off when the runner enters the zone. The jump is symmetric
        // about its peak, so the same height holds on leaving; t ≤ 0 would mean entering before
        // take-off.
        const double height = TovrinEncounter::TAKEOFF * t - TovrinEncounter::GRAVITY / 2 * t * t;
        return t > 0 && height > box.lower.y + box.size.y + JUMP_MARGIN;
    }
    return false;
}

// With r = 7, whole is 7 and half is 3, so ALCOHOL asks for entry 2, DRUG for 7 and BAR for 6. r
// runs up to 1000 and half - 1 can be −1, so this relies on looks.at taking indices outside the
// list.
int TovrinCourse::variant_for(Kind kind, std::int64_t r, const TovrinLooks& looks) {
    const int whole = static_cast<int>(r);
    const int half = whole / 2;
    switch (kind) {
        case Kind::ALCOHOL: return looks.at(kind, half - 1);
        case Kind::DRUG: return looks.at(kind, half + 4);
        case Kind::BAR: return looks.at(kind, whole - 1);
        case Kind::CANNABIS:
        case Kind::CRATE:
        case Kind::KOMBI: return looks.at(kind, whole);
        case Kind::BEER_CAN: return HAZARD_CAN_LOOK;
        default: return 0;
    }
}

// Excluded kinds keep their place with weight 0, so the drawn index still fits HAZARDS. The
// weights sum to 124; with CRATE avoided, BAR holds 22 of the remaining 100.
Kind TovrinCourse::pick(TovrinRandom& rng, int avoid, bool opening) {
    double weights[HAZARD_COUNT];
    for (int i = 0; i < HAZARD_COUNT; ++i) {
        const Kind kind = HAZARDS[i];
        const bool excluded = static_cast<int>(kind) == avoid || (opening && (kind == Kind::KOMBI || kind == Kind::DRUG));
        weights[i] = excluded ? 0.0 : WEIGHTS[i];
    }
    return HAZARDS[rng.weighted_index(weights, HAZARD_COUNT)];
}

// r is drawn even for kinds with a fixed look, so a hazard costs one draw here whatever its kind.
TovrinEncounter TovrinCourse::make_hazard(int id, Kind kind, int lane, double center, TovrinRandom& rng) const {
    const std::int64_t r = rng.integer(0, 1000);
    return TovrinEncounter(id, kind, lane, center, false, variant_for(kind, r, *looks_));
}

// The catalogue must list at least one food, or the range would run from 0 to −1.
int TovrinCourse::food_look(TovrinRandom& rng) const {
    const int count = static_cast<int>(looks_->of(Kind::FOOD).size());
    return looks_->at(Kind::FOOD, static_cast<int>(rng.integer(0, count - 1)));
}

void TovrinCourse::ensure(int index) {
    while (generated_rows() <= index) generate(generated_rows());
}

// Needs index >= first_kept_: with first_kept_ at 12, row 15 is slot 3, but row 11 would wrap to a
// huge slot. The reference lasts until forget_before drops the row.
const TovrinSection& TovrinCourse::stored(int index) {
    ensure(index);
    return sections_[static_cast<std::size_t>(index - first_kept_)];
}

// A dropped row is replayed from row 0 in a temporary course. That leaves this course's power-up
// stream and last_hwindi alone, but costs more the further along the row is.
TovrinSection TovrinCourse::section(int index) {
    if (index < first_kept_) return TovrinCourse(seed_value, *looks_).section(index);
    return stored(index);
}

std::vector<TovrinEncounter> TovrinCourse::row(int index) { return section(index).items; }

// A row holds at least one hazard, so front exists. It is a pickup, because the trail starts at
// least 9.6 m before the centre and hazards stand at or past it.
double TovrinCourse::lead_distance(int index) {
    if (index < first_kept_) return TovrinCourse(seed_value, *looks_).lead_distance(index);
    return stored(index).items.front().at;
}

// The newest row stays even when index lies beyond it. Before any row exists, keep_from is at most
// −1 and nothing is dropped.
void TovrinCourse::forget_before(int index) {
    const int keep_from = std::min(index, generated_rows() - 1);
    while (first_kept_ < keep_from) {
        sections_.pop_front();
        ++first_kept_;
    }
}

void TovrinCourse::generate(int n) {
    TovrinRandom rng(seed_hash({seed_value, n}));
    const TovrinSection prior = sections_.empty() ? before_first_row() : sections_.back();
    // A prior centre at 325 m gives 0.5, and so a spacing of 30.5 to 40.5 m.
    const double d = std::clamp(prior.center / DIFFICULTY_DISTANCE, 0.0, 1.0);

    TovrinSection section;
    double center = n == 0 ? rng.real(FIRST_CENTRE_MIN, FIRST_CENTRE_MAX)
                           : prior.center + rng.real(lerp(OPENING_SPACING_MIN, LATE_SPACING_MIN, d),
                                                     lerp(OPENING_SPACING_MAX, LATE_SPACING_MAX, d));
    // Pushes a crowded row back: with prior.end at 100 and a centre drawn at 108, impaired speed
    // is about 15.35, so the centre becomes 100 + 8.9 + 3 = 111.9.
    center = std::max(center, prior.end + speed_at(center, true) * HAZE_REACTION + MIN_RAISE_GAP);
    section.center = center;

    // The offsets stay below ROW_IDS, so rows cannot share an id: row 3 lies within 73 to 93 and
    // row 4 counts from 96.
    const int id = n * ROW_IDS;
    const Kind primary = pick(rng, prior.kind, n == 0);
    section.kind = static_cast<int>(primary);
    bool mixed = n >= FIRST_MIXED_ROW && !prior.mixed_trail && primary != Kind::BEER_CAN &&
                 rng.unit() < lerp(MIXED_CHANCE_OPENING, MIXED_CHANCE_LATE, d);

    std::vector<TovrinEncounter> hazards;
    bool accepted = false;
    for (int attempt = 0; attempt < LANE_ATTEMPTS && !accepted; ++attempt) {
        const int proposed = static_cast<int>(rng.integer(-1, 1));
        const int primary_lane = lane_right_of(proposed, static_cast<int>(rng.integer(1, 2)));
        // Lanes −1, 0 and 1 sum to zero, so two of them give the third: proposed 1 with one step
        // right wraps to −1 and leaves 0 spare.
        const int spare = -proposed - primary_lane;
        hazards = propose_hazards(rng, n, primary, {primary_lane, spare}, center, d, mixed);
        if (reachable(prior, proposed, hazards)) {
            section.safe = proposed;
            accepted = true;
        }
    }
    // Keeping the prior free lane asks for no lane change. mixed has to be dropped as well, since
    // lay_can_water reads hazards[1] and only one hazard is left.
    if (!accepted) {
        // The centre was raised so that 0.58 s of impaired running fits before it: this always passes.
        mixed = false;
        section.safe = prior.safe;
        hazards.assign(1, make_hazard(id + PRIMARY_ID, primary, lane_right_of(prior.safe, 1), center, rng));
    }
    section.mixed_trail = mixed;
    // Comes before section.end is worked out, as it may replace the hazards with a kombi and its
    // arm.
    if (!mixed) add_hwindi_if_safe(n, prior, section.safe, hazards);

    // Starting from the prior end keeps it from moving backwards. Only hazards count; trail items
    // may lie beyond it.
    section.end = prior.end;
    for (const TovrinEncounter& h : hazards) {
        const double reach = h.at + (h.is_hwindi_reach() ? ARM_REACH_AHEAD : 0.0) + clearance(h);
        section.end = std::max(section.end, reach);
    }

    std::vector<TovrinEncounter>& items = section.items;
    items = hazards;

    lay_trail(rng, items, id, section.safe, center);
    if (mixed) lay_can_water(rng, items, id, hazards);

    // The primary hazard, or the kombi once an arm was added, which action_fits rejects.
    const TovrinEncounter& first = hazards.front();
    if (n > 1 && action_fits(first) && rng.unit() < REWARD_CHANCE) {
        const int variant = food_look(rng);
        items.emplace_back(id + REWARD_ID, Kind::FOOD, first.lane, first.at + REWARD_BEHIND, false, variant);
    }

    place_power_up(section, id);

    // Runs after the last item is added, because lead_distance takes the front as the nearest.
    std::stable_sort(items.begin(), items.end(),
                     [](const TovrinEncounter& a, const TovrinEncounter& b) { return a.at < b.at; });
    sections_.push_back(std::move(section));
}

// generate and lay_can_water rely on the order: primary first, a mixed row's can at index 1, a
// second can last. The can takes the spare lane, not the proposed free one.
std::vector<TovrinEncounter> TovrinCourse::propose_hazards(TovrinRandom& rng, int n, Kind primary, LanePair lanes,
                                                           double center, double d, bool mixed) const {
    const int id = n * ROW_IDS;
    std::vector<TovrinEncounter> hazards{make_hazard(id + PRIMARY_ID, primary, lanes.primary, center, rng)};
    if (mixed) {
        const TovrinEncounter can(id + SECOND_ID, Kind::BEER_CAN, lanes.spare, center + rng.real(0.0, CAN_SPREAD), false,
                                  TRAIL_CAN_LOOK);
        hazards.push_back(can);
        if (rng.unit() < d * SECOND_CAN_CHANCE_LATE) {
            const double at = can.at + rng.real(SECOND_CAN_GAP_MIN, SECOND_CAN_GAP_MAX);
            hazards.emplace_back(id + SECOND_CAN_ID, Kind::BEER_CAN, lanes.spare, at, false, TRAIL_CAN_LOOK);
        }
    } else if (n > 0 && rng.unit() < lerp(SECOND_HAZARD_CHANCE_OPENING, SECOND_HAZARD_CHANCE_LATE, d)) {
        const Kind second = pick(rng, static_cast<int>(primary), false);
        const double at = center + rng.real(0.0, SECOND_HAZARD_SPREAD);
        hazards.push_back(make_hazard(id + SECOND_ID, second, lanes.spare, at, rng));
    }
    return hazards;
}

// With the shortest lead and four of the widest gaps, the last slot lies 15.6 − 9.6 = 6 m past the
// centre.
void TovrinCourse::lay_trail(TovrinRandom& rng, std::vector<TovrinEncounter>& items, int id, int lane,
                             double center) const {
    const int count = static_cast<int>(rng.integer(TRAIL_SLOTS_MIN, TRAIL_SLOTS_MAX));
    double position = center - rng.real(TRAIL_LEAD_MIN, TRAIL_LEAD_MAX);
    const int food_slot = static_cast<int>(rng.integer(0, count - 1));
    for (int slot = 0; slot < count; ++slot) {
        if (slot == food_slot) {
            const int variant = food_look(rng);
            items.emplace_back(id + TRAIL_ID + slot, Kind::FOOD, lane, position, false, variant);
        } else {
            items.emplace_back(id + TRAIL_ID + slot, Kind::WATER, lane, position);
        }
        position += rng.real(TRAIL_GAP_MIN, TRAIL_GAP_MAX);
    }
}

// Bottles count back from the can: at 100 with a gap of 3 they lie at 97, 94 and 91. A fourth
// would take the id at AFTER_WATER_ID.
void TovrinCourse::lay_can_water(TovrinRandom& rng, std::vector<TovrinEncounter>& items, int id,
                                 const std::vector<TovrinEncounter>& hazards) {
    // Refers into hazards rather than items, whose growth below could invalidate the reference.
    const TovrinEncounter& can = hazards[1];
    const double gap = rng.real(CAN_WATER_GAP_MIN, CAN_WATER_GAP_MAX);
    const int before = static_cast<int>(rng.integer(WATER_BEFORE_CAN_MIN, WATER_BEFORE_CAN_MAX));
    for (int slot = 0; slot < before; ++slot) {
        items.emplace_back(id + LEAD_WATER_ID + slot, Kind::WATER, can.lane, can.at - (slot + 1) * gap);
    }
    const bool two_cans = hazards.back().id == id + SECOND_CAN_ID;
    // Bottles at 2.35 and 4.7 m past the first can fit before a second one, which is at least 5.8
    // m on.
    if (two_cans || rng.unit() < WATER_AFTER_CAN_CHANCE) {
        const int after = static_cast<int>(rng.integer(WATER_AFTER_CAN_MIN, WATER_AFTER_CAN_MAX));
        for (int slot = 0; slot < after; ++slot) {
            items.emplace_back(id + AFTER_WATER_ID + slot, Kind::WATER, can.lane, can.at + WATER_AFTER_CAN_GAP * (slot + 1));
        }
    }
}

// Runs once per row, in order, as the schedule carries over. The jetpack wins when both are due:
// placed at 2500 m, it blocks boosts until 2720 m, and the waiting magnet or bounce comes on the
// first row from there on.
void TovrinCourse::place_power_up(TovrinSection& section, int base_id) {
    const double at = section.center + POWER_AHEAD;
    if (at < next_boost_allowed) return;
    Kind kind;
    if (at >= next_sky_jet) {
        kind = Kind::JETPACK;
        next_sky_jet = at + boost_rng.real(SKY_JET_GAP_MIN, SKY_JET_GAP_MAX);
    } else if (at >= next_regular_boost) {
        kind = next_regular_is_magnet ? Kind::MAGNET : Kind::BOUNCE;
        next_regular_boost = at + boost_rng.real(REGULAR_BOOST_GAP_MIN, REGULAR_BOOST_GAP_MAX);
        next_regular_is_magnet = !next_regular_is_magnet;
    } else {
        return;
    }
    next_boost_allowed = at + BOOST_CLEARANCE;
    section.items.emplace_back(base_id + POWER_ID, kind, section.safe, at);
}

// Needs a kombi in one outer lane and the free lane in the other, so that the arm takes the
// middle.
void TovrinCourse::add_hwindi_if_safe(int n, const TovrinSection& prior, int safe, std::vector<TovrinEncounter>& hazards) {
    auto kombi = std::find_if(hazards.begin(), hazards.end(), [safe](const TovrinEncounter& h) {
        return h.kind == Kind::KOMBI && h.lane != 0 && h.lane == -safe;
    });
    if (kombi == hazards.end() || kombi->at < HWINDI_MIN_DISTANCE || kombi->at - last_hwindi < HWINDI_SPACING) return;

    // Reaction plus a switch across two lanes must fit before the kombi's zone.
    const double escape = (kombi->at - clearance(*kombi) - prior.end) / speed_at(kombi->at, true);
    if (escape < HAZE_REACTION + 2 * TovrinEncounter::WIDTH / TovrinEncounter::LANE_SPEED + HWINDI_ESCAPE_SLACK) return;

    TovrinRandom rng(seed_hash({seed_value, n, HWINDI_SALT}));
    const auto hwindi = static_cast<TovrinEncounter::Hwindi>(rng.weighted_index(HWINDI_WEIGHTS, 4));
    // last_hwindi stays as it was, so the next row that qualifies draws again.
    if (hwindi == TovrinEncounter::Hwindi::NONE) return;

    TovrinEncounter with_hwindi = *kombi;
    with_hwindi.hwindi = hwindi;
    const std::vector<TovrinEncounter> pair{with_hwindi, with_hwindi.make_reach(n * ROW_IDS + ARM_ID)};
    if (!reachable(prior, safe, pair)) return;
    // Replaces all of the row's hazards. kombi points into the old list, so only the copy is read
    // from here on.
    hazards = pair;
    last_hwindi = with_hwindi.at;
}

}  // namespace solvane

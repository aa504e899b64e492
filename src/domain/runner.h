// One run, tick by tick: the body across three lanes, jumps, rolls, speed, power-ups,
// and (runner_contacts.cpp) what the body touches, focus, haze, score, events and checkpoints.
// Deterministic: the same seed and the same commands at the same ticks give the same run.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "domain/course.h"
#include "domain/encounter.h"
#include "domain/run_event.h"

namespace solvane {

enum class Command { LEFT, RIGHT, JUMP, SLIDE };
std::string_view command_name(Command command);

// The runner as it was at one moment, one plain value: a checkpoint is a copy of it, and
// restoring one puts it back. (A checkpoint record's "streak", "pressure" and "haze" are
// substance_streak, pressure_time and haze_time.)
struct TovrinCheckpoint {
    std::vector<TovrinEncounter> track;
    int next_row = 0;
    double time = 0.0;
    double distance = 0.0;
    double speed = TovrinCourse::SPEED_START;
    double x = 0.0;
    int lane = 0;
    double y = 0.0;
    double vertical_speed = 0.0;
    double jump_time = 0.0;
    double slide_time = 0.0;
    double landing_time = 0.0;
    int focus = 0;
    double score = 0.0;
    // Water bottles collected in this run. Only the count matters, and a bottle can be collected
    // once only (it is done from then on), so the count stands for the set of collected ids.
    int water = 0;
    int substance_streak = 0;
    double pressure_time = 0.0;
    double haze_time = 0.0;
    double repeat_time = 0.0;
    double clean_distance = 0.0;
    int food_count = 0;
    int penalty_points = 0;
    int penalty_hits = 0;
    TovrinEncounter::Kind power_kind = TovrinEncounter::Kind::WATER;
    double power_end = 0.0;

    bool operator==(const TovrinCheckpoint& other) const;
    bool operator!=(const TovrinCheckpoint& other) const { return !(*this == other); }
};

// The whole state of a run: the checkpointed part and what a restore keeps (`used_power`)
// or starts afresh (`protection`, `crash`, `jet_pickup`, `events`).
struct TovrinRunnerState : TovrinCheckpoint {
    double protection = 0.0;
    int crash = 0;
    bool used_power = false;
    std::optional<TovrinEncounter> jet_pickup;
    std::vector<TovrinEvent> events;

    bool operator==(const TovrinRunnerState& other) const;
    bool operator!=(const TovrinRunnerState& other) const { return !(*this == other); }
};

class TovrinRunner : public TovrinRunnerState {
public:
    using Kind = TovrinEncounter::Kind;

    static constexpr double TICK_SECONDS = 1.0 / 60.0;  // the session advances the run 60 times a second
    static constexpr double LANE_SPEED = TovrinEncounter::LANE_SPEED;
    static constexpr double TAKEOFF = TovrinEncounter::TAKEOFF;
    static constexpr double GRAVITY = TovrinEncounter::GRAVITY;
    static constexpr double SLIDE_TIME = TovrinEncounter::SLIDE_TIME;
    static constexpr double SLIDE_HEIGHT = TovrinEncounter::SLIDE_HEIGHT;
    static constexpr double STAND_HEIGHT = 1.48;
    static constexpr int MAX_FOCUS = 5;
    static constexpr double FOCUS_STEP = 0.05;  // score multiplier per focus level
    static constexpr double FOCUS_DISTANCE = 25.0;
    static constexpr double HAZE_SECONDS = 5.8;
    static constexpr double MAX_HAZE_SECONDS = 8.0;
    // Rules ids: a ranked run is under RULES, or POWER_RULES once it picked up a power-up; the
    // board ranks both together as COMBINED_RANKING; a run recorded without one counts as
    // UNKNOWN_RULES, which may have used power-ups.
    static constexpr int COMBINED_RANKING = 0;
    static constexpr int UNKNOWN_RULES = 1;
    static constexpr int RULES = 2;
    static constexpr int POWER_RULES = 3;
    static constexpr double JET_HEIGHT = 24.0;
    static constexpr double JET_LAUNCH_METERS = 11.0;
    static constexpr double JET_LANDING_METERS = 22.0;
    static constexpr double JET_SCORE_MULTIPLIER = 3.0;
    static constexpr int JET_WATER_VARIANT = 1;
    static constexpr double SCORE_LIMIT = 108000.0;
    static constexpr double JET_ACCELERATION = 0.25;
    static constexpr double MAGNET_GRAB = 4.0;
    static constexpr double MAGNET_RANGE = 13.0;
    static constexpr double REPEAT_STEP = 0.05;
    static constexpr double MAX_PENALTY = 0.45;
    static constexpr double REPEAT_WINDOW = 12.0;
    static constexpr double SPRING_TAKEOFF_FACTOR = 1.23;
    static constexpr double LANDING_SECONDS = 0.18;
    static constexpr double JET_LANDING_PROTECTION = 0.36;
    static constexpr double RESTORE_PROTECTION = 1.5;
    static constexpr double PRESSURE_SECONDS = 3.5;
    static constexpr double TRACK_BEHIND = 55.0;
    static constexpr int JET_WATER_COUNT = 16;
    // The bottles of a flight: the first this far past the launch, then one every SKY_WATER_SPACING.
    static constexpr double SKY_WATER_FIRST = 15.0;
    static constexpr double SKY_WATER_SPACING = 5.0;

    static double power_meters(Kind kind);
    static double penalty_rate(Kind kind);

    // `looks`, the item catalogue's, outlives the runner and every copy of it.
    TovrinRunner(std::int64_t seed, const TovrinLooks& looks);

    TovrinCourse course;

    bool command(Command input);
    void tick(double dt, double course_scale = 1.0);
    Box body() const;
    double power_remaining() const;
    bool power_active(Kind kind) const;
    int ranked_rules() const { return used_power ? POWER_RULES : RULES; }
    double jet_height_at(double at) const;
    Vec3 water_position(const TovrinEncounter& item) const;

    // Focus, haze, score and checkpoints.
    double haze_amount() const;
    double focus_multiplier() const;
    double multiplier() const;
    const TovrinRunnerState& state() const { return *this; }
    TovrinCheckpoint checkpoint() const { return *this; }
    void restore(const TovrinCheckpoint& checkpoint, bool preserve_penalties = false);

private:
    friend struct RunnerSteps;  // the tests' way to one step of a tick

    void step_body(double dt, bool flying);
    void spawn_jet_water();
    void fill_track();
    void resolve_contact(TovrinEncounter& encounter);
    void count_down_timers(double dt);
    void add_focus_and_score(double metres, double flown);
    void contact_pass(bool flying);
    void pick_up_power(const TovrinEncounter& power);
    void take_risky_item(const TovrinEncounter& item);
    void prune_track();
    void add_event(EventType type, const TovrinEncounter& e);
};

}  // namespace solvane

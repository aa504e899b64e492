// One run from its start to its settled result: checkpoints for the rewind, the Second Chance
// after a crash, the timebreaker's free practice rewind with its slowed road, and the settlement
// into the profile, made exactly once by the profile's receipts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "application/run_inputs.h"
#include "application/session_profile.h"
#include "domain/random.h"
#include "domain/runner.h"

namespace solvane {

// Fills all of `out` with unpredictable bytes, or returns false.
using RandomBytes = std::function<bool(std::uint8_t* out, std::size_t count)>;

class TovrinSession {
public:
    enum class State { HOME, RUNNING, PAUSED, SECOND_CHANCE, RESULTS, REWIND };

    static constexpr double SNAPSHOT_INTERVAL = 0.2;
    static constexpr double REWIND_SECONDS = 3.0;
    static constexpr double TIME_SHIFT_SECONDS = 2.4;
    static constexpr double TIME_SHIFT_SCALE = 0.67;
    static constexpr double MOMENTUM_METERS = 160.0;
    static constexpr int MOMENTUM_WATER = 3;
    static constexpr int MOMENTUM_CAP = 12;
    static constexpr double CHECKPOINT_KEEP_SECONDS = 4.8;
    static constexpr double HAZARD_CLEARANCE = 4.0;
    static constexpr const char* TIMEBREAKER = "veska";

    static constexpr const char* STOPWATCH_ERROR = "Could not save the stopwatch. Try again or finish the run.";
    static constexpr const char* SAVE_ERROR = "Progress could not be saved. Retry before leaving.";

    TovrinSession(SessionProfile& profile, RandomBytes random);

    State state = State::HOME;
    SessionProfile& profile;
    std::optional<TovrinRunner> model;
    std::string run_id;
    bool assisted = false;
    bool saved = false;
    // Settlements of this run that could not be written; a player stuck on a failing save may then leave.
    int failed_saves = 0;
    std::int64_t previous_best = 0;
    bool new_record = false;
    std::string error;
    std::deque<TovrinCheckpoint> checkpoints;
    double last_sample = 0.0;
    bool practice = false;
    double time_shift_left = 0.0;
    double furthest_clean = 0.0;
    // Ticks played in this run, and what the runner did at them, so that the run can be replayed.
    std::int64_t ticks = 0;
    RunInputs inputs;

    void begin(std::int64_t seed_override = -1, bool timebreaker_practice = false);
    void advance(double dt);
    // A command for the runner while RUNNING; true when the runner took it.
    bool command(Command input);
    void pause();
    void resume();
    bool eligible() const;
    bool rewind();
    void continue_after_rewind();
    int momentum_water() const;
    void finish();
    void home();
    bool close_to_hazard() const;

private:
    bool is_timebreaker() const;
    void take_checkpoint();
    const TovrinCheckpoint& rewind_target() const;

    RandomBytes random_;
    // Used only if the system's random source ever fails, so a run still gets a distinct id.
    TovrinRandom fallback_;
};

std::string_view state_name(TovrinSession::State state);

}  // namespace solvane

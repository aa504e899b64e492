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

    // Where the run stands, and what the screens show of it.
    State state() const { return state_; }
    const SessionProfile& profile() const { return profile_; }
    // The run's runner; none before the first run begins.
    const std::optional<TovrinRunner>& model() const { return model_; }
    const std::string& run_id() const { return run_id_; }
    bool assisted() const { return assisted_; }  // rewound: ranked on the "With Rewind" board
    bool saved() const { return saved_; }
    // Settlements of this run that could not be written; a player stuck on a failing save may then leave.
    int failed_saves() const { return failed_saves_; }
    std::int64_t previous_best() const { return previous_best_; }
    bool new_record() const { return new_record_; }
    const std::string& error() const { return error_; }
    const std::deque<TovrinCheckpoint>& checkpoints() const { return checkpoints_; }
    bool practice() const { return practice_; }
    double time_shift_left() const { return time_shift_left_; }
    // Ticks played in this run, and what the runner did at them, so that the run can be replayed.
    std::int64_t ticks() const { return ticks_; }
    const RunInputs& inputs() const { return inputs_; }

    // For a gallery scene or a test: the runner in play, to set up what a screen or a rule is shown
    // over. Play itself goes through `command` and `advance`.
    TovrinRunner& staged_runner() { return *model_; }
    // For a gallery scene or a test: the run's standing as a screen or a rule is to find it; what is
    // left unset stays as it is.
    struct Staged {
        std::optional<bool> saved;
        std::optional<int> failed_saves;
        std::optional<std::string> error;
        std::optional<bool> assisted;
        std::optional<double> time_shift_left;
        std::optional<double> furthest_clean;
    };
    void stage(const Staged& standing);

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

    State state_ = State::HOME;
    SessionProfile& profile_;
    std::optional<TovrinRunner> model_;
    std::string run_id_;
    bool assisted_ = false;
    bool saved_ = false;
    int failed_saves_ = 0;
    std::int64_t previous_best_ = 0;
    bool new_record_ = false;
    std::string error_;
    std::deque<TovrinCheckpoint> checkpoints_;
    double last_sample_ = 0.0;
    bool practice_ = false;
    double time_shift_left_ = 0.0;
    double furthest_clean_ = 0.0;
    std::int64_t ticks_ = 0;
    RunInputs inputs_;
    RandomBytes random_;
    // Used only if the system's random source ever fails, so a run still gets a distinct id.
    TovrinRandom fallback_;
};

std::string_view state_name(TovrinSession::State state);

}  // namespace solvane

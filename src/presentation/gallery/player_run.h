// A run as the game's views play it: a runner on a seed, commands queued from keys or given
// by a pilot, and the next seed's run after a crash (Enter or R, or by itself under a pilot).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "domain/runner.h"
#include "platform/input/keys.h"

namespace solvane {

// Steers a run by itself (the headless renders and the autopilot switch).
using Pilot = std::function<std::optional<Command>(const TovrinRunner&)>;

class PlayerRun {
public:
    static constexpr double RESTART_SECONDS = 1.2;  // the pilot's pause after a crash

    PlayerRun(std::int64_t seed, Pilot pilot);

    const TovrinRunner& runner() const { return *runner_; }
    bool piloted() const { return static_cast<bool>(pilot_); }

    enum class Tick { RAN, WAITING_AFTER_CRASH, NEW_RUN };

    // A steering key queues its command. Returns true when the key began a new run.
    bool key(Key key);
    // One fixed tick of the run.
    Tick tick();

private:
    void start();

    std::int64_t seed_;
    Pilot pilot_;
    std::unique_ptr<TovrinRunner> runner_;
    std::deque<Command> pending_;
    double crashed_for_ = 0.0;
};

}  // namespace solvane

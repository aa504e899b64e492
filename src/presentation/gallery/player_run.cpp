/*
 * Plays a run per seed: keys pile up in a queue that the next tick empties into the runner, and
 * each restart moves to the next seed with a fresh runner.
 */
#include "presentation/gallery/player_run.h"

#include "content/road_items.h"
#include "presentation/shell/run_keys.h"

namespace solvane {

PlayerRun::PlayerRun(std::int64_t seed, Pilot pilot) : seed_(seed), pilot_(std::move(pilot)) { start(); }

void PlayerRun::start() {
    runner_ = std::make_unique<TovrinRunner>(seed_, TovrinItems::looks());
    pending_.clear();
    crashed_for_ = 0.0;
}

bool PlayerRun::key(Key key) {
    if (const auto command = run_command_for(key)) {
        pending_.push_back(*command);
        return false;
    }
    if ((key == Key::ENTER || key == Key::R) && runner_->crash != 0) {
        ++seed_;
        start();
        return true;
    }
    return false;
}

PlayerRun::Tick PlayerRun::tick() {
    if (runner_->crash != 0) {
        crashed_for_ += TovrinRunner::TICK_SECONDS;
        // Without a pilot the crash stays until a key restarts the run; commands queued meanwhile
        // are dropped by start().
        if (!pilot_ || crashed_for_ < RESTART_SECONDS) return Tick::WAITING_AFTER_CRASH;
        ++seed_;
        start();
        return Tick::NEW_RUN;
    }
    if (pilot_) {
        if (const auto command = pilot_(*runner_)) runner_->command(*command);
    }
    // The pilot's command went in first, and the whole queue follows before the runner moves.
    while (!pending_.empty()) {
        runner_->command(pending_.front());
        pending_.pop_front();
    }
    runner_->tick(TovrinRunner::TICK_SECONDS);
    return Tick::RAN;
}

}  // namespace solvane

/*
 * Plays a recorded run again by feeding its commands to a fresh session, tick by tick, and keeps
 * what that session settles. The profile lives in memory: it grants the recorded rewind, and its
 * settle stores the result for replay_run to return. A departure from the record yields nothing,
 * whether it shows during play or in the checks after the loop.
 */
#include "application/run_replay.h"

#include <cmath>
#include <cstring>

#include "application/run_session.h"

namespace solvane {
namespace {

using State = TovrinSession::State;

// A profile that holds just what the recorded run needs: a stopwatch for its rewind, and the
// selected hero insofar as the rules ask for it (whether it is the timebreaker).
class ReplayProfile final : public SessionProfile {
public:
    // Without a recorded rewind there is no stopwatch, so the session finishes at a crash by
    // itself and never offers a second chance.
    explicit ReplayProfile(const RunInputs& inputs)
        : rewinds_(inputs.rewind ? 1 : 0), timebreaker_(inputs.rewind && inputs.rewind->keeps_penalties) {}

    std::optional<ReplayedRun> settled;

    std::string selected_hero() const override { return timebreaker_ ? TovrinSession::TIMEBREAKER : ""; }
    bool owns(std::string_view) const override { return false; }
    std::int64_t stopwatches() const override { return rewinds_; }
    std::int64_t ranked_best(bool) const override { return 0; }
    bool spend_rewind(const std::string&) override {
        rewinds_ = 0;
        return true;
    }
    bool settle(const std::string&, std::size_t bottles, std::int64_t score, bool assisted, std::int64_t duration_ms,
                std::int64_t, int rules, const std::string&) override {
        settled = ReplayedRun{score, static_cast<std::int64_t>(bottles), duration_ms, rules, assisted};
        return true;
    }
    bool settle_practice(const std::string&, std::int64_t) override { return false; }

private:
    std::int64_t rewinds_;
    bool timebreaker_;
};

// The seed is given, so these bytes go only into the run id, which the replay ignores. Returning
// true keeps the session from its clock-seeded fallback.
bool no_random(std::uint8_t* out, std::size_t count) {
    std::memset(out, 0, count);
    return true;
}

}  // namespace

std::optional<ReplayedRun> replay_run(std::int64_t seed, const RunInputs& inputs) {
    // A negative seed would make the session draw one of its own.
    if (seed < 0 || inputs.end_tick > RunInputs::MAX_TICK) return std::nullopt;
    ReplayProfile profile(inputs);
    TovrinSession session(profile, no_random);
    session.begin(seed);
    std::size_t next = 0;
    bool rewound = false;
    while (session.state() == State::RUNNING) {
        // A command whose tick has already passed is never matched; it holds up the rest, and the
        // count after the loop refuses the run.
        for (; next < inputs.inputs.size() && inputs.inputs[next].tick == session.ticks(); ++next)
            if (!session.command(inputs.inputs[next].command)) return std::nullopt;
        if (session.ticks() == inputs.end_tick && inputs.ending == RunInputs::Ending::PLAYER) {
            session.finish();
            break;
        }
        // Still running at the recorded end means the recorded crash did not happen. This also
        // bounds the loop.
        if (session.ticks() >= inputs.end_tick) return std::nullopt;
        session.advance(TovrinRunner::TICK_SECONDS);
        if (session.state() != State::SECOND_CHANCE) continue;
        const RunInputs::Rewind* rewind = inputs.rewind ? &*inputs.rewind : nullptr;
        if (rewind && !rewound && rewind->crash_tick == session.ticks()) {
            if (!session.rewind()) return std::nullopt;
            // Rounded as the session rounds it when recording, so small floating-point errors in
            // the time do not matter.
            const std::int64_t returned_to = std::llround(session.model()->time / TovrinRunner::TICK_SECONDS);
            if (returned_to != rewind->checkpoint_tick) return std::nullopt;
            rewound = true;
            session.continue_after_rewind();
        } else {
            // A crash at a tick other than the recorded one: finishing leaves the loop, and the
            // check of `rewound` then refuses the run.
            session.finish();
        }
    }
    const bool ended_as_recorded = session.state() == State::RESULTS && session.ticks() == inputs.end_tick &&
                                   (inputs.ending == RunInputs::Ending::PLAYER) == (session.model()->crash == 0);
    if (!ended_as_recorded || next != inputs.inputs.size() || rewound != inputs.rewind.has_value()) return std::nullopt;
    return profile.settled;
}

}  // namespace solvane

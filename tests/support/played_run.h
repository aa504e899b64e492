// A run played by the autopilot through the game's own session and submitted as the game's
// sync submits it: figures, seed and inputs all from the session.
#pragma once

#include "application/run_session.h"
#include "domain/autopilot.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <string>

namespace solvane::testing {

struct RunStyle {
    std::int64_t max_ticks = 60 * 60;  // then the player pauses and ends the run
    // The autopilot looks away for the last 4 s of every this many ticks, so that runs crash.
    std::int64_t rest_every = 1500;
    bool rewind = true;
};

// Settles into memory only; one stopwatch for the Second Chance.
class MemoryRunProfile final : public SessionProfile {
public:
    nlohmann::json settled;

    std::string selected_hero() const override { return "ravu"; }
    bool owns(std::string_view) const override { return false; }
    std::int64_t stopwatches() const override { return stopwatches_; }
    std::int64_t ranked_best(bool) const override { return 0; }
    bool spend_rewind(const std::string&) override {
        stopwatches_ = 0;
        return true;
    }
    bool settle(const std::string& run_id, std::size_t bottles, std::int64_t score, bool assisted,
                std::int64_t duration_ms, std::int64_t seed, int rules, const std::string& inputs) override {
        settled = {{"p_run_id", run_id},    {"p_score", score}, {"p_duration_ms", duration_ms},
                   {"p_water", bottles},    {"p_assisted", assisted}, {"p_rules", rules},
                   {"p_seed", seed},        {"p_inputs", inputs}};
        return true;
    }
    bool settle_practice(const std::string&, std::int64_t) override { return false; }

private:
    std::int64_t stopwatches_ = 1;
};

// Plays a begun run to its results as a player with the autopilot would; `after_tick` sees
// the session after every tick.
template <class AfterTick>
void play_to_results(TovrinSession& session, const RunStyle& style, AfterTick&& after_tick) {
    const Autopilot pilot;
    while (session.state() != TovrinSession::State::RESULTS) {
        if (session.state() == TovrinSession::State::SECOND_CHANCE) {
            if (!style.rewind || !session.rewind()) session.finish();
            continue;
        }
        if (session.state() == TovrinSession::State::REWIND) session.continue_after_rewind();
        if (session.ticks() >= style.max_ticks) {
            session.pause();
            session.finish();
            continue;
        }
        const bool resting = session.ticks() % style.rest_every >= style.rest_every - 240;
        if (const auto command = pilot.decide(*session.model()); command && !resting) session.command(*command);
        session.advance(TovrinRunner::TICK_SECONDS);
        after_tick(session);
    }
}

// The body of "/rest/v1/rpc/sv_league_submit" for the run of that seed, under run id `id`.
inline nlohmann::json played_run(std::int64_t seed, int id, const RunStyle& style = {}) {
    MemoryRunProfile profile;
    TovrinSession session(profile, [id](std::uint8_t* out, std::size_t n) {
        std::memset(out, 0, n);
        std::memcpy(out, &id, std::min(n, sizeof id));
        return true;
    });
    session.begin(seed);
    play_to_results(session, style, [](const TovrinSession&) {});
    return profile.settled;
}

// The same run as the member profile's record of it, pending, as the sync reads it.
inline nlohmann::json played_record(std::int64_t seed, int id, const RunStyle& style = {}) {
    const nlohmann::json run = played_run(seed, id, style);
    return {{"id", run["p_run_id"]},         {"score", run["p_score"]},   {"water", run["p_water"]},
            {"assisted", run["p_assisted"]}, {"duration_ms", run["p_duration_ms"]}, {"pending", true},
            {"rules", run["p_rules"]},       {"seed", run["p_seed"]},     {"inputs", run["p_inputs"]}};
}

}  // namespace solvane::testing

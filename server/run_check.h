// Whether a submitted run is the run its inputs play: the claim is replayed from its seed
// through the game's own session, and only a replay that ends exactly as claimed counts.
#pragma once

#include "application/run_replay.h"
#include "server/replay_pool.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace solvane::server {

struct ClaimedRun {
    std::int64_t seed = 0;
    ReplayedRun figures;
};

enum class Verdict { REPLAYED, NO_INPUTS, MALFORMED, DOES_NOT_REPLAY, BUSY };

struct RunCheck {
    Verdict verdict = Verdict::NO_INPUTS;
    RunInputs::Ending ending = RunInputs::Ending::CRASH;  // when REPLAYED
};

// Reads "p_inputs" of the body and replays it on the pool.
RunCheck check_run(ReplayPool& pool, const nlohmann::json& body, const ClaimedRun& claimed);

}  // namespace solvane::server

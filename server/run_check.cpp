#include "server/run_check.h"

#include "server/json_input.h"

#include <cmath>

namespace solvane::server {
namespace {

// The session's ticks a run of that length takes: its run time, plus what a rewind took back.
std::int64_t session_ticks(const RunInputs& inputs, std::int64_t duration_ms) {
    const auto run_ticks = std::llround(static_cast<double>(duration_ms) * 60.0 / 1000.0);
    return run_ticks + (inputs.rewind ? inputs.rewind->crash_tick - inputs.rewind->checkpoint_tick : 0);
}

}  // namespace

RunCheck check_run(ReplayPool& pool, const nlohmann::json& body, const ClaimedRun& claimed) {
    if (!body.contains("p_inputs")) return {Verdict::NO_INPUTS};
    const std::optional<std::string> text = text_field(body, "p_inputs", RunInputs::MAX_TEXT);
    const std::optional<RunInputs> inputs = text ? RunInputs::parse(*text) : std::nullopt;
    if (!inputs) return {Verdict::MALFORMED};
    // A run that cannot last as long as it claims is not played through at all.
    if (session_ticks(*inputs, claimed.figures.duration_ms) != inputs->end_tick) return {Verdict::DOES_NOT_REPLAY};
    std::optional<ReplayedRun> replayed;
    if (!pool.run([&] { replayed = replay_run(claimed.seed, *inputs); })) return {Verdict::BUSY};
    if (!replayed || !(*replayed == claimed.figures)) return {Verdict::DOES_NOT_REPLAY};
    return {Verdict::REPLAYED, inputs->ending};
}

}  // namespace solvane::server

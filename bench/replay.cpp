// How fast the server can replay a submitted run, and how large its inputs are: runs of the
// autopilot through the game's session, 1, 3 and 10 minutes long, replayed from their seed.
#include "application/run_replay.h"
#include "support/played_run.h"

#include <benchmark/benchmark.h>

namespace solvane {
namespace {

void BM_ReplayRun(benchmark::State& state) {
    testing::RunStyle style;
    style.max_ticks = state.range(0) * 60 * 60;
    style.rest_every = style.max_ticks + 1;  // no crash: the run lasts its whole length
    const nlohmann::json run = testing::played_run(7, 1, style);
    const std::string text = run["p_inputs"];
    const RunInputs inputs = *RunInputs::parse(text);
    for (auto _ : state) {
        const std::optional<ReplayedRun> replayed = replay_run(run["p_seed"].get<std::int64_t>(), inputs);
        if (!replayed || replayed->score != run["p_score"].get<std::int64_t>()) {
            state.SkipWithError("the run did not replay to its score");
            return;
        }
        benchmark::DoNotOptimize(replayed);
    }
    state.counters["replays_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
    state.counters["input_bytes"] = static_cast<double>(text.size());
    state.counters["commands"] = static_cast<double>(inputs.inputs.size());
}
BENCHMARK(BM_ReplayRun)->ArgName("minutes")->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_ParseInputs(benchmark::State& state) {
    testing::RunStyle style;
    style.max_ticks = 10 * 60 * 60;
    style.rest_every = style.max_ticks + 1;
    const std::string text = testing::played_run(7, 1, style)["p_inputs"];
    for (auto _ : state) benchmark::DoNotOptimize(RunInputs::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseInputs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace solvane

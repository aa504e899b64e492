// What one run costs: rows generated, runner ticks (contacts included, the bot's thinking not),
// and the checkpoint the rewind takes five times a second.
#include <benchmark/benchmark.h>

#include "content/road_items.h"
#include "domain/course.h"
#include "domain/runner.h"
#include "sim_run.h"

namespace solvane {
namespace {

// At sixty ticks a second, 36000 ticks make 600 seconds of play.
constexpr long RUN_TICKS = 36000;

void BM_GenerateRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    // The seed moves on with every iteration, so the time is an average over many courses and not
    // the cost of one layout. Building the course is timed too.
    std::int64_t seed = 1;
    for (auto _ : state) {
        TovrinCourse course(seed++, TovrinItems::looks());
        course.ensure(rows - 1);
        benchmark::DoNotOptimize(course.generated_rows());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GenerateRows)->Arg(400);

// Ten minutes of play replayed from the autopilot's own commands.
void BM_RunnerTicks(benchmark::State& state) {
    SimOptions options;
    options.seed = 7;
    options.max_ticks = RUN_TICKS;
    // The commands are recorded before the timed loop, so only their replay is measured.
    const std::vector<TimedCommand> commands = run_simulation(options).issued;
    long ticks = 0;
    for (auto _ : state) {
        TovrinRunner runner(options.seed, TovrinItems::looks());
        // Index of the next command to hand over. Commands due at or before a tick are given ahead
        // of it, which relies on the list being in tick order.
        std::size_t next = 0;
        for (long tick = 0; tick < RUN_TICKS && runner.crash == 0; ++tick, ++ticks) {
            while (next < commands.size() && commands[next].tick <= tick) runner.command(commands[next++].command);
            runner.tick(TICK_SECONDS);
        }
        benchmark::DoNotOptimize(runner.score);
    }
    // A crash ends a replay early, so the rate is taken over the ticks really run.
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_RunnerTicks)->Unit(benchmark::kMillisecond);

void BM_CheckpointTakeAndRestore(benchmark::State& state) {
    SimOptions options;
    options.seed = 7;
    options.max_ticks = 3000;
    const std::vector<TimedCommand> commands = run_simulation(options).issued;
    TovrinRunner runner(options.seed, TovrinItems::looks());
    std::size_t next = 0;
    for (long tick = 0; tick < options.max_ticks; ++tick) {
        while (next < commands.size() && commands[next].tick <= tick) runner.command(commands[next++].command);
        runner.tick(TICK_SECONDS);
    }
    state.counters["track"] = static_cast<double>(runner.track.size());
    for (auto _ : state) {
        // Nothing ticks between taking and restoring, so each iteration works on the same amount
        // of state.
        const TovrinCheckpoint checkpoint = runner.checkpoint();
        runner.restore(checkpoint);
        benchmark::DoNotOptimize(runner.distance);
    }
}
BENCHMARK(BM_CheckpointTakeAndRestore);

}  // namespace
}  // namespace solvane

// What the hitbox run view costs the main thread per frame, without any drawing:
// one fixed tick of the runner and the layout of every view near it.
#include <benchmark/benchmark.h>

#include "autopilot.h"
#include "presentation/game/hitbox_run_view.h"

namespace {

void BM_RunViewFrame(benchmark::State& state) {
    const solvane::Autopilot autopilot;
    solvane::HitboxRunView view(7, nullptr, [&autopilot](const solvane::TovrinRunner& r) { return autopilot.decide(r); });
    for (int i = 0; i < 600; ++i) view.tick();  // a run under way, with a full road ahead
    for (auto _ : state) {
        view.tick();
        view.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(view.scene.camera.position);
    }
}
BENCHMARK(BM_RunViewFrame);

}  // namespace

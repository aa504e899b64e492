// What a full street frame of a run costs the main thread: the street laid out about the
// runner, the camera, the hero and the road items (update), and the same frame drawn at
// 1280×720 (frame, which needs a display; it is skipped without one).
#include <benchmark/benchmark.h>

#include <string>

#include "autopilot.h"
#include "platform/gfx/renderer.h"
#include "platform/window/window.h"
#include "presentation/game/street_run_view.h"
#include "presentation/world/v1_models.h"

namespace {

solvane::Pilot autopilot() {
    static const solvane::Autopilot pilot;
    return [](const solvane::TovrinRunner& r) { return pilot.decide(r); };
}

void warm_up(solvane::StreetRunView& view) {
    for (int i = 0; i < 600; ++i) {  // a run under way, with a full road ahead
        view.tick();
        view.frame(1.0 / 60.0);
    }
}

void BM_StreetUpdate(benchmark::State& state) {
    solvane::V1Models::use_asset_root(SOLVANE_BENCH_ROOT);
    solvane::StreetRunView view(7, nullptr, autopilot(), false, false);
    warm_up(view);
    for (auto _ : state) {
        view.tick();
        view.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(view.scene.camera.position);
    }
}
BENCHMARK(BM_StreetUpdate);

void BM_StreetFrame(benchmark::State& state) {
    std::string error;
    solvane::WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    auto window = solvane::Window::open(options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    auto renderer = solvane::Renderer::create(error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    solvane::V1Models::use_asset_root(SOLVANE_BENCH_ROOT);
    solvane::StreetRunView view(7, nullptr, autopilot(), false, false);
    warm_up(view);
    const int w = window->drawable_width(), h = window->drawable_height();
    renderer->render(view.scene, w, h);  // shaders compiled, meshes uploaded
    double draws = 0, triangles = 0;
    for (auto _ : state) {
        view.tick();
        view.frame(1.0 / 60.0);
        renderer->render(view.scene, w, h);
        window->swap();
        draws += renderer->stats().draw_calls;
        triangles += renderer->stats().triangles;
    }
    state.counters["draw_calls"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

// What a full street frame of a run costs the main thread: the street laid out about the
// runner, the camera, the hero and the road items (update), and the same frame drawn at
// 1280×720 (frame, which needs a display; it is skipped without one). Under a software GL
// the frame's CPU time also holds the driver's own vertex work; prepare_ms is ours alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/gfx/renderer.h"
#include "platform/window/window.h"
#include "support/shell_rig.h"

namespace {

solvane::ShellSetup piloted_run() {
    solvane::ShellSetup setup;
    setup.autopilot = true;
    setup.first_seed = 7;
    return setup;
}

void warm_up(solvane::TovrinShell& shell) {
    shell.start_run();
    for (int i = 0; i < 600; ++i) {  // a run under way, with a full road ahead
        shell.tick();
        shell.frame(1.0 / 60.0);
    }
}

void BM_StreetUpdate(benchmark::State& state) {
    solvane::testing::ShellRig rig(piloted_run(), SOLVANE_BENCH_ROOT);
    solvane::TovrinShell& shell = *rig.shell;
    warm_up(shell);
    for (auto _ : state) {
        shell.tick();
        shell.frame(1.0 / 60.0);
        benchmark::DoNotOptimize(shell.world().scene.camera.position);
    }
}
BENCHMARK(BM_StreetUpdate);

// Home to a run and back, after the first time: the world is only switched, never rebuilt.
void BM_HomeRunHomeSwitch(benchmark::State& state) {
    solvane::testing::ShellRig rig(piloted_run(), SOLVANE_BENCH_ROOT);
    solvane::TovrinShell& shell = *rig.shell;
    const auto visit = [&shell] {
        shell.action("play");
        shell.frame(1.0 / 60.0);
        shell.action("home");
        shell.frame(1.0 / 60.0);
    };
    visit();
    for (auto _ : state) visit();
}
BENCHMARK(BM_HomeRunHomeSwitch)->Unit(benchmark::kMicrosecond);

double resident_mb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Ten minutes of play under the autopilot (crashes, Second Chances and new runs included), drawn at
// 60 frames a second without a GPU: the resident size after the first minute should stay flat.
void BM_TenMinutesOfAutopilot(benchmark::State& state) {
    solvane::testing::ShellRig rig(piloted_run(), SOLVANE_BENCH_ROOT);
    solvane::TovrinShell& shell = *rig.shell;
    const auto play_minutes = [&shell](int minutes) {
        for (int i = 0; i < minutes * 60 * 60; ++i) {
            shell.tick();
            shell.frame(1.0 / 60.0);
        }
    };
    for (auto _ : state) {
        shell.start_run();
        play_minutes(1);
        const double after_one = resident_mb();
        play_minutes(9);
        state.counters["rss_after_1_min_mb"] = after_one;
        state.counters["rss_growth_mb"] = resident_mb() - after_one;
    }
}
BENCHMARK(BM_TenMinutesOfAutopilot)->Unit(benchmark::kSecond)->Iterations(1);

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
    solvane::testing::ShellRig rig(piloted_run(), SOLVANE_BENCH_ROOT);
    solvane::TovrinShell& shell = *rig.shell;
    warm_up(shell);
    const int w = window->drawable_width(), h = window->drawable_height();
    shell.draw(*renderer, w, h, 0.0, {});  // shaders compiled, meshes uploaded
    double draws = 0, triangles = 0, shadow_triangles = 0, prepare = 0;
    for (auto _ : state) {
        shell.tick();
        shell.frame(1.0 / 60.0);
        shell.draw(*renderer, w, h, 0.0, {});
        window->swap();
        draws += renderer->stats().draw_calls;
        triangles += renderer->stats().triangles;
        shadow_triangles += renderer->stats().shadow_triangles;
        prepare += renderer->stats().prepare_ms;
    }
    state.counters["draw_calls"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    state.counters["shadow_triangles"] = benchmark::Counter(shadow_triangles, benchmark::Counter::kAvgIterations);
    // The renderer's own work before the GL calls: walking, culling, sorting, packing copies.
    state.counters["prepare_ms"] = benchmark::Counter(prepare, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

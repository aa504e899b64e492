// What the interface costs the main thread: building the home screen (its controls, layout and
// draw list), and one run frame of the HUD (hud_values, the tweens, layout and the draw list)
// with two encounter cards fading. Heap allocations inside the measured frame are counted, and
// so are the draws the interface's draw list asks for.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "content/heroes.h"
#include "content/road_items.h"
#include "platform/files/memory_files.h"
#include "presentation/hud/tovrin_hud.h"
#include "support/fakes.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// The replacement pair below is malloc and free on both sides; GCC cannot see that through the
// replacement and warns of a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace solvane;

constexpr int WIDTH = 1080, HEIGHT = 2340;

std::unique_ptr<TovrinHud> make_hud() {
    std::string problems;
    auto hud = std::make_unique<TovrinHud>(TovrinHud::load_assets(problems));
    hud->layer(WIDTH, HEIGHT);
    return hud;
}

void BM_HomeBuild(benchmark::State& state) {
    auto hud = make_hud();
    MemoryFiles files;
    testing::FakeClock clock;
    testing::CountingRandom random;
    TovrinProfile profile(files, random, clock, TovrinProfile::guest_path("/data"));
    profile.load_local();
    const TovrinHero& hero = TovrinHeroes::lookup("veska");
    for (auto _ : state) {
        hud->show_home(profile, hero, true);
        benchmark::DoNotOptimize(hud->layer(WIDTH, HEIGHT).vertices().size());
        hud->frame(1.0 / 60.0);  // the old overlay is released as a frame ends
    }
}
BENCHMARK(BM_HomeBuild)->Unit(benchmark::kMicrosecond);

void BM_HudFrame(benchmark::State& state) {
    auto hud = make_hud();
    hud->show_hud(true);
    TovrinRunner runner(7, TovrinItems::looks());
    runner.power_kind = TovrinEncounter::Kind::MAGNET;
    runner.haze_time = 3.0;
    const std::string tip = "Risky items cost points and cloud your vision. Stay clear!";
    auto fresh_cards = [&] {
        hud->clear_encounters();
        hud->show_encounter("Water", "+1 water", TovrinArt::AQUA);
        hud->show_encounter("Vape", "−40 points · hazy vision", TovrinArt::ALERT);
        hud->frame(2.06);  // both fading from here on
    };
    auto one_frame = [&] {
        runner.distance += 0.4;
        runner.score += 1.0;
        runner.power_end = runner.distance + 30.0;
        hud->hud_values(runner, 10, tip, "");
        hud->frame(1.0 / 600.0);
        return hud->layer(WIDTH, HEIGHT).batches().size();
    };
    fresh_cards();
    for (int i = 0; i < 20; ++i) one_frame();  // warm-up: every glyph shaped, every buffer grown
    long long counted = 0, frames = 0;
    std::size_t draws = 0;
    int since_cards = 0;
    for (auto _ : state) {
        if (++since_cards == 100) {
            state.PauseTiming();
            fresh_cards();
            for (int i = 0; i < 3; ++i) one_frame();
            since_cards = 0;
            state.ResumeTiming();
        }
        const long long before = allocations.load(std::memory_order_relaxed);
        draws = one_frame();
        counted += allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? double(counted) / double(frames) : 0.0;
    state.counters["interface_draws"] = double(draws);
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the run view costs the main thread per frame, without any drawing: one fixed tick of
// the runner and the layout of every road view near it; and what building every road view
// costs once.
#include <benchmark/benchmark.h>

#include "domain/autopilot.h"
#include "presentation/gallery/hitbox_run_view.h"
#include "presentation/road/road_object.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

void BM_RunViewFrame(benchmark::State& state) {
    TovrinAssets assets(SOLVANE_BENCH_ROOT);
    const Autopilot autopilot;
    HitboxRunView view(assets, 7, nullptr, [&autopilot](const TovrinRunner& r) { return autopilot.decide(r); },
                       state.range(0) != 0);
    for (int i = 0; i < 600; ++i) view.tick();  // a run under way, with a full road ahead
    std::size_t shown = 0;
    for (auto _ : state) {
        view.tick();
        view.frame(1.0 / 60.0);
        shown += view.road_views().visible_objects.size();
        benchmark::DoNotOptimize(view.scene.camera.position);
    }
    state.counters["views_shown"] = double(shown) / double(state.iterations());
    state.counters["views_built"] = double(view.road_views().built());
}
BENCHMARK(BM_RunViewFrame)->Arg(0)->Arg(1)->ArgName("hitboxes")->Unit(benchmark::kMicrosecond);

// One view of every kind and look the course gives, as a run meets them for the first time.
void BM_BuildEveryRoadView(benchmark::State& state) {
    using Kind = TovrinEncounter::Kind;
    TovrinAssets assets(SOLVANE_BENCH_ROOT);
    std::vector<std::pair<Kind, int>> looks = {{Kind::WATER, 0},  {Kind::MAGNET, 0},  {Kind::JETPACK, 0},
                                               {Kind::BOUNCE, 0}, {Kind::PUDDLE, 0},  {Kind::VAPE, 0},
                                               {Kind::BEER_CAN, 1}, {Kind::CANNABIS, 14}};
    for (int v = 1; v <= 29; ++v) looks.push_back({Kind::FOOD, v});
    for (int v = 0; v < 3; ++v) looks.push_back({Kind::CRATE, v});
    for (int v = 0; v < 2; ++v) looks.push_back({Kind::BAR, v});
    for (int v = 0; v < 4; ++v) looks.push_back({Kind::KOMBI, v});
    for (int v : {0, 2, 3, 4, 5, 6, 7, 8, 11}) looks.push_back({Kind::ALCOHOL, v});
    for (int v : {9, 10, 12, 13, 15, 16, 17}) looks.push_back({Kind::DRUG, v});
    for (auto _ : state) {
        Node props;
        for (const auto& [kind, variant] : looks) props.add<TovrinRoadObject>(assets)->build(kind, variant);
        benchmark::DoNotOptimize(props.children().size());
    }
    state.counters["views"] = double(looks.size());
}
BENCHMARK(BM_BuildEveryRoadView)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace solvane

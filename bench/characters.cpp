// One frame of our people: the hero posed from the runner and twelve pedestrians advancing
// their clips (clips sampled, poses blended, bones and skin matrices worked out on the CPU;
// the GPU skins the vertices itself).
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "content/road_items.h"
#include "domain/runner.h"
#include "presentation/world/hero_rig.h"
#include "presentation/world/v1_character.h"
#include "presentation/world/assets.h"

namespace {

using namespace solvane;

// Members are destroyed in reverse order, so assets and root are declared before the hero and the
// people that are constructed with them, and outlive both.
struct Crowd {
    TovrinAssets assets{SOLVANE_BENCH_ROOT};
    Node root;
    std::unique_ptr<TovrinHeroRig> hero;
    std::vector<std::unique_ptr<V1Character>> people;
    std::vector<const char*> acts;
    TovrinRunner runner{1, TovrinItems::looks()};

    // A body that fails to build ends the constructor early, and the only sign left is a people
    // list shorter than twelve; run_frames checks for that.
    explicit Crowd(const char* hero_id) {
        hero = std::make_unique<TovrinHeroRig>(assets, &root);
        hero->reset_style(TovrinHeroes::lookup(hero_id));
        const char* moves[] = {"Walk", "Idle", "Idle_Talking"};
        for (int i = 0; i < 12; ++i) {
            auto person = std::make_unique<V1Character>(assets, &root);
            person->normal_height = 1.58;
            const V1Character::Style style = {{"body", i % 2 == 0 ? "female" : "male"},
                                              {"hair", i % 2 == 0 ? "Hair_Long" : "Hair_Buzzed"},
                                              {"skin", "#8d5a3c"}, {"shirt", "#f2c94c"}, {"shorts", "#4a4a4a"},
                                              {"shoe", "#f2f2f2"}, {"trim", 0.38}};
            std::string error;
            if (!person->build(style, true, error)) return;
            // The remainder gives each of the three clips to four people. The step is zero here,
            // and the last argument runs from 0.01 for person 0 to 0.78 for person 11, so no two
            // people share a value.
            person->animate(moves[i % 3], 0.0, 1.0, 0.01 + 0.07 * i);
            // Pushed together with the person, and only after a successful build, so that frame
            // can pair acts[i] with people[i]. The stored pointers stay valid after moves goes out
            // of scope because they point at string literals.
            acts.push_back(moves[i % 3]);
            people.push_back(std::move(person));
        }
        runner.track.clear();
    }

    void frame(double time, double dt) {
        runner.time = time;
        hero->pose(&runner, time, dt, true, false);
        hero->veska_visual("running", time, false);
        for (std::size_t i = 0; i < people.size(); ++i) people[i]->animate(acts[i], dt, 1.04);
    }
};

void run_frames(benchmark::State& state, const char* hero_id) {
    Crowd crowd(hero_id);
    if (crowd.people.size() != 12) {
        state.SkipWithError("the runner bodies did not load");
        return;
    }
    double time = 0.0;
    // Time advances by a fixed sixtieth of a second however long the iteration took, so sixty
    // iterations make one second of animation on a fast or slow machine.
    for (auto _ : state) {
        time += 1.0 / 60.0;
        crowd.frame(time, 1.0 / 60.0);
        benchmark::ClobberMemory();
    }
}

void BM_RunnerHeroAndTwelvePedestrians(benchmark::State& state) { run_frames(state, "ravu"); }
void BM_TimebreakerAndTwelvePedestrians(benchmark::State& state) { run_frames(state, "veska"); }

BENCHMARK(BM_RunnerHeroAndTwelvePedestrians)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimebreakerAndTwelvePedestrians)->Unit(benchmark::kMicrosecond);

}  // namespace

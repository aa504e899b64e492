// Building the authored and procedural road art: reading the two data files, the kombi
// meshes, the conductor figure and the power-up models. All of it is built once at start-up
// and then only lent out, so these figures are start-up cost, not frame cost.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "presentation/road/hwindi.h"
#include "presentation/road/kombi_art.h"
#include "presentation/road/power_art.h"
#include "presentation/world/art.h"
#include "presentation/world/v1_models.h"

namespace solvane {
namespace {

// The three parts are joined with no separator added, so PATH has to bring its own slashes. A file
// that cannot be opened yields an empty string rather than an error.
std::string read(const std::string& name) {
    std::ifstream in(std::string(SOLVANE_BENCH_ROOT) + V1Models::PATH + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both files are read before the loop, so disk time stays out of the figure. The problem list is
// new in each round, so messages from one parse never pile up into the next.
void BM_ParseStreetAndItems(benchmark::State& state) {
    const std::string street = read("street.json");
    const std::string items = read("items.json");
    for (auto _ : state) {
        V1Problems problems;
        benchmark::DoNotOptimize(parse_street_data(street, "street.json", problems));
        benchmark::DoNotOptimize(parse_item_data(items, "items.json", problems));
    }
}
BENCHMARK(BM_ParseStreetAndItems)->Unit(benchmark::kMillisecond);

// Calls build_mesh directly in every round, whereas the placing benchmark below warms the mesh up
// first and leaves its cost out.
void BM_BuildKombiMesh(benchmark::State& state) {
    TovrinKombiArt kombis;
    for (auto _ : state) benchmark::DoNotOptimize(kombis.build_mesh(TovrinKombiArt::STRIPES[0], true));
}
BENCHMARK(BM_BuildKombiMesh)->Unit(benchmark::kMillisecond);

void BM_BuildHwindi(benchmark::State& state) {
    TovrinArt art;
    for (auto _ : state) {
        // A new root per round keeps the tree from growing with the iteration count; building and
        // freeing it is part of the measured time.
        Node root;
        benchmark::DoNotOptimize(root.add<TovrinHwindi>(art));
    }
}
BENCHMARK(BM_BuildHwindi)->Unit(benchmark::kMicrosecond);

void BM_PlaceKombiWithConductor(benchmark::State& state) {
    TovrinArt art;
    TovrinKombiArt kombis;
    Node warm;
    // The stripe must be the same one the loop places, or the first timed round would include
    // building a mesh.
    kombis.instantiate_at(&warm, TovrinKombiArt::STRIPES[1]);  // the mesh is built once, before
    for (auto _ : state) {
        Node root;
        kombis.instantiate_at(&root, TovrinKombiArt::STRIPES[1]);
        benchmark::DoNotOptimize(root.add<TovrinHwindi>(art));
    }
}
BENCHMARK(BM_PlaceKombiWithConductor)->Unit(benchmark::kMicrosecond);

void BM_BuildPowerUps(benchmark::State& state) {
    using Kind = TovrinEncounter::Kind;
    TovrinArt art;
    TovrinPowerArt power(art);
    for (auto _ : state) {
        Node root;
        // One iteration makes a pickup and a ring for all three kinds, so the reported time is for
        // the set, not for one power-up.
        for (const Kind kind : {Kind::MAGNET, Kind::JETPACK, Kind::BOUNCE}) {
            power.pickup(&root, kind);
            power.ring(&root, {0.0f, 0.035f, 0.0f}, TovrinPowerArt::tint(kind));
        }
        benchmark::DoNotOptimize(root.children().size());
    }
}
BENCHMARK(BM_BuildPowerUps)->Unit(benchmark::kMicrosecond);

void BM_BuildObstacleAndItemModels(benchmark::State& state) {
    TovrinArt art;
    // Constructed outside the loop, so the timing covers making nodes from the street and item
    // data, not setting up the models.
    V1Models models(art, SOLVANE_BENCH_ROOT);
    const V1StreetData& street = models.street_data();
    const V1ItemData& items = models.item_data();
    for (auto _ : state) {
        Node root;
        // The lists are taken by address because an initializer list of the containers themselves
        // would copy them in every timed round.
        for (const auto* looks : {&street.jump, &street.duck})
            for (const auto& look : *looks)
                for (const V1Part& part : look) models.make(&root, part);
        // A risk may have no model; it is skipped, since dereferencing it would be invalid.
        for (const V1Risk& risk : items.risks)
            if (risk.model) models.model_tree(&root, *risk.model);
        benchmark::DoNotOptimize(root.children().size());
    }
}
BENCHMARK(BM_BuildObstacleAndItemModels)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace solvane

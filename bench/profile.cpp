// What the profile costs the player: loading and validating a full save, and one crash-safe
// save (write, fsync, read-back validation, backup rename, rename, folder fsync) on the real disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "infrastructure/local_profile/profile.h"
#include "platform/files/posix_files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"

namespace solvane {
namespace {

// A folder beside the working directory (the disk the game would use, not a RAM disk), removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "solvane-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string run_id(int n) {
    std::string id = std::to_string(n);
    return std::string(32 - id.size(), '0') + id;
}

// A profile with a full history: 50 runs and 256 receipts.
void fill(TovrinProfile& profile) {
    for (int i = 0; i < 300; ++i) {
        if (i % 2 == 0) {
            profile.spend_rewind(run_id(i));
        } else {
            profile.settle(run_id(i), 40, 10000 + i, i % 3 == 0, 120000 + i, 1000 + i, TovrinRunner::POWER_RULES);
        }
    }
}

struct Bench {
    BenchFolder folder;
    PosixFiles files;
    SystemRandom random;
    SystemClock clock;
    std::string path = TovrinProfile::guest_path(folder.path());
};

// What the store last wrote.
std::string saved_text(Bench& bench) { return bench.files.read(bench.path, TovrinProfile::MAX_BYTES).value_or(""); }

void BM_ProfileLoad(benchmark::State& state) {
    Bench bench;
    TovrinProfile writer(bench.files, bench.random, bench.clock, bench.path);
    writer.load_local();
    fill(writer);
    state.counters["bytes"] = static_cast<double>(saved_text(bench).size());
    state.counters["runs"] = static_cast<double>(writer.run_count());
    for (auto _ : state) {
        TovrinProfile profile(bench.files, bench.random, bench.clock, bench.path);
        profile.load_local();
        benchmark::DoNotOptimize(profile.water());
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

void BM_ProfileSave(benchmark::State& state) {
    Bench bench;
    TovrinProfile profile(bench.files, bench.random, bench.clock, bench.path);
    profile.load_local();
    fill(profile);
    bool kito = false;
    for (auto _ : state) {
        kito = !kito;
        if (!profile.select_hero(kito ? "kito_lan" : "ravu")) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The disk's share of a save: the same bytes written and synced, the two renames and the folder sync.
void BM_DiskSyncsAlone(benchmark::State& state) {
    Bench bench;
    TovrinProfile profile(bench.files, bench.random, bench.clock, bench.path);
    profile.load_local();
    fill(profile);
    const std::string text = saved_text(bench);
    for (auto _ : state) {
        if (!bench.files.write(bench.path + ".next", text, Files::Access::ORDINARY) ||
            !bench.files.rename(bench.path, bench.path + ".bak") || !bench.files.rename(bench.path + ".next", bench.path) ||
            !bench.files.sync_folder(bench.folder.path())) {
            state.SkipWithError("write failed");
        }
    }
}
BENCHMARK(BM_DiskSyncsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace solvane

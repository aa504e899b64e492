/*
 * Plays the simulator inside the test process with a profile file and checks what is carried from
 * run to run and from one invocation to the next. Each test has its own temporary folder, calls
 * play() and reads the returned JSON objects, one for each line of output. The tests are built
 * only when SOLVANE_SIM_PROFILE is defined.
 */
#ifdef SOLVANE_SIM_PROFILE

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "infrastructure/local_profile/profile.h"
#include "sim_cli.h"
#include "support/temp_dir.h"

namespace solvane {
namespace {

// A wrong exit code is recorded with the error output, but the lines are still parsed and
// returned, so callers check the size before they index. Output that is not JSON makes parse
// throw, which fails the test.
std::vector<nlohmann::json> play(const std::vector<std::string>& args, int expected_code = 0) {
    std::vector<const char*> argv = {"solvane-sim"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(sim_main(static_cast<int>(argv.size()), argv.data(), out, err), expected_code) << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(SimulatorProfile, EachCrashSpendsOneStopwatchAndEveryRunIsSettledOnce) {
    testing::TempDir dir;
    const std::string path = dir.file("tovrin_run.json");
    const auto first = play({"--seed", "7", "--count", "3", "--bot", "idle", "--profile", path});
    ASSERT_EQ(first.size(), 3u);
    int water = 0;
    // The three runs share one profile, so the counts move by one each time: stopwatches read 9,
    // 8, 7 and runs read 1, 2, 3. The water is a running total and may not fall.
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(first[i]["assisted"], true) << "the idle runner crashes and takes the Second Chance";
        EXPECT_EQ(first[i]["saved"], true);
        EXPECT_EQ(first[i]["stopwatches"], 9 - static_cast<int>(i));
        EXPECT_EQ(first[i]["runs"], i + 1);
        EXPECT_GE(first[i]["profile_water"].get<int>(), water);
        water = first[i]["profile_water"].get<int>();
        EXPECT_EQ(first[i]["warning"], "");
    }
    // The next invocation goes on from the stored profile.
    const auto next = play({"--seed", "7", "--bot", "idle", "--profile", path});
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["runs"], 4);
    EXPECT_EQ(next[0]["stopwatches"], 6);
    // Seed 7 starts again here, so this fourth run repeats the first. The first run began without
    // a stored profile, so its total is the water of that run alone, and adding it to the total
    // after three runs gives the new one.
    EXPECT_EQ(next[0]["profile_water"], water + (first[0]["profile_water"].get<int>()));
}

TEST(SimulatorProfile, ADamagedProfileIsKeptAsideAndPlayGoesOn) {
    testing::TempDir dir;
    const std::string path = dir.file("tovrin_run.json");
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before play() reads it.
    std::ofstream(path) << "{\"version\":";
    const auto lines = play({"--seed", "3", "--bot", "idle", "--profile", path});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["warning"], std::string(TovrinProfile::UNREADABLE));
    EXPECT_EQ(lines[0]["saved"], true);
    // The copy is looked for by its contents, not its name, so the test holds whatever the copy is
    // called, as long as it lies directly in this folder.
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        kept = kept || text.str() == "{\"version\":";
    }
    EXPECT_TRUE(kept);
}

TEST(SimulatorProfile, UnwritableFolderIsReportedNotFatal) {
    testing::TempDir dir;
    // The folder "missing" is never made, so the profile has nowhere to go. play() still expects
    // exit code 0 and one result line.
    const auto lines = play({"--seed", "3", "--bot", "idle", "--profile", dir.file("missing/tovrin_run.json")});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["saved"], false);
    EXPECT_EQ(lines[0]["warning"], std::string(TovrinProfile::UNAVAILABLE));
}

TEST(SimulatorProfile, ReplaysAreNotPlayedOnAProfile) {
    testing::TempDir dir;
    const std::string commands = dir.file("moves.txt");
    std::ofstream(commands) << "0 LEFT\n";
    // The move file is well formed, so it is the pairing of --commands with --profile that is
    // refused, with code 2 and nothing on the output.
    EXPECT_TRUE(play({"--seed", "1", "--commands", commands, "--profile", dir.file("p.json")}, 2).empty());
}

}  // namespace
}  // namespace solvane

#endif

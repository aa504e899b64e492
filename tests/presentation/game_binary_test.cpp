/*
 * Starts the built game with command-line options and judges it from outside, by its exit status,
 * its printed text and the files it leaves. The tests that need files share a fixture folder,
 * which holds scripts, screenshots, interface dumps and data folders, and is removed after each
 * test. Scripted tests write their steps to one file there, pass its path to the game and then
 * look for traces or dumps. The expected statuses follow one scheme: 0 for a completed run, 2 for
 * options or a script refused up front, 1 for a script step that fails in play.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../platform/gl_fixture.h"
#include "infrastructure/local_profile/profile.h"
#include "platform/files/posix_files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "presentation/shell/game_options.h"
#include "support/game_binary.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using testing::run_game_binary;

// Gives each test a folder of its own for the time it runs. Tests in one process get the same path
// one after another, so the removal in TearDown is what keeps one test's play.txt or ui.json from
// being found by the next.
class GameBinary : public ::testing::Test {
protected:
    void SetUp() override {
        SOLVANE_NEED_GL();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() / ("solvane-game-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(GameBinary, WritesScreenshotsOfEveryScene) {
    for (const char* scene : {"art", "run", "items", "obstacles"}) {
        const auto file = folder_ / (std::string(scene) + ".png");
        // The single quotes keep a path with spaces together as one option value.
        const auto [status, output] =
            run_game_binary(std::string("--scene ") + scene + " --frames 5 --size 160x120 --screenshot '" + file.string() + "'");
        EXPECT_EQ(status, 0) << output;
        EXPECT_TRUE(std::filesystem::exists(file)) << scene;
    }
    // The haze scene is apart from the loop because one run writes several pictures: the suffix
    // goes before the extension, so haze.png is asked for and haze_0.png, haze_0.5.png and
    // haze_1.png are expected.
    const auto [status, output] =
        run_game_binary("--scene haze --frames 3 --size 160x120 --screenshot '" + (folder_ / "haze.png").string() + "'");
    EXPECT_EQ(status, 0) << output;
    for (const char* suffix : {"_0", "_0.5", "_1"})
        EXPECT_TRUE(std::filesystem::exists(folder_ / (std::string("haze") + suffix + ".png"))) << suffix;
}

TEST_F(GameBinary, BenchmarkPrintsOneJsonLine) {
    const auto [status, output] = run_game_binary("--scene run --bench-frames 5 --size 160x120");
    EXPECT_EQ(status, 0) << output;
    // Timings and counts differ between machines, so just their keys are looked for; the frame
    // count is the one value that is fixed, by --bench-frames 5.
    for (const char* key : {"\"frames\":5", "\"frame_ms_mean\":", "\"frame_ms_p99\":", "\"cpu_ms\":", "\"draw_calls\":",
                            "\"triangles\":"})
        EXPECT_NE(output.find(key), std::string::npos) << key << " in " << output;
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
    // Keyed by name, so two snapshots compare equal whatever order the directory is listed in, and
    // a file added, removed or changed makes them differ.
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        contents[entry.path().filename().string()] = bytes.str();
    }
    return contents;
}

// Stores a profile from the test's own process, takes a snapshot of the data folder, then runs
// each scene against that folder and expects names and bytes to be unchanged.
TEST_F(GameBinary, NoSceneWritesThePlayersSave) {
    const auto data = folder_ / "data";
    std::filesystem::create_directories(data);
    PosixFiles files;
    SystemClock clock;
    SystemRandom random;
    // The guest path is built from the same folder that --data-dir names below, so the game is
    // pointed at this very save.
    TovrinProfile player(files, random, clock, TovrinProfile::guest_path(data.string()));
    player.load_local();
    TovrinProfile::Document progress = ProfileDocumentSeam::document(player);
    progress["water"] = 12;  // less than any scene stages, so a write would show
    ASSERT_TRUE(ProfileDocumentSeam::replace(player, progress));
    const auto before = folder_contents(data);
    // With no file on disk the comparisons below would hold without a save ever having been at
    // stake.
    ASSERT_FALSE(before.empty());
    // The names come from the game's own list, so a scene added there is covered here without a
    // change. The snapshot is not taken again between scenes: once one scene writes, the later
    // ones fail as well, and the first failure names the culprit.
    for (const std::string& scene : scene_names()) {
        SCOPED_TRACE(scene);
        const auto [status, output] =
            run_game_binary("--scene " + scene + " --frames 2 --size 160x120 --data-dir '" + data.string() + "'");
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(folder_contents(data), before);
    }
}

TEST_F(GameBinary, BadOptionsAreRefusedWithUsage) {
    const auto [status, output] = run_game_binary("--scene moon");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("unknown scene moon"), std::string::npos) << output;
    EXPECT_NE(output.find("usage:"), std::string::npos);
    const auto [help_status, help] = run_game_binary("--help");
    EXPECT_EQ(help_status, 0) << help;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(help.rfind("usage: solvane", 0), 0u) << help;  // the usage alone, no complaint before it
}

// Writes `source` as a script in the test's folder; its path.
std::string write_script(const std::filesystem::path& folder, const std::string& source) {
    // The name is fixed because the expected error messages begin with "play.txt:". A second call
    // in a test writes to the same path, so a path returned earlier then leads to the new script.
    return testing::write_text(folder / "play.txt", source);
}

TEST_F(GameBinary, PlaysAScriptAsAPlayerWould) {
    // Each line is a time in milliseconds, a verb and its arguments. The key gives INPUT LEFT, the
    // swipe INPUT RIGHT and the tap INPUT JUMP. The swipe moves 60 of the 160 px across and just 2
    // px down, so it reads as sideways.
    const std::string script = write_script(folder_,
                                            "# the home screen's button plays, keys and touches steer, Escape pauses\n"
                                            "0 wait-for BOOT 1000\n"
                                            "100 press \"▶  Play now!\"\n"
                                            "200 wait-for RUN 2000\n"
                                            "300 key Left\n"
                                            "400 swipe 40 60 100 62 100\n"   // 0.375 W to the right
                                            "700 tap 80 60\n"
                                            "1000 key Escape\n"
                                            "1100 wait-for PAUSE 1000\n"
                                            "1200 screenshot \"" + (folder_ / "paused.png").string() + "\"\n"
                                            "1300 quit\n");
    const auto data = folder_ / "data";
    const auto [status, output] = run_game_binary("--script '" + script + "' --fixed-frame --frames 600 --size 160x120 "
                                                  "--data-dir '" + data.string() + "'");
    ASSERT_EQ(status, 0) << output;
    std::size_t at = 0;
    for (const char* line : {"TOVRIN_RUN BOOT", "TOVRIN_RUN RUN ", "TOVRIN_RUN INPUT LEFT", "TOVRIN_RUN INPUT RIGHT",
                             "TOVRIN_RUN INPUT JUMP", "TOVRIN_RUN PAUSE "}) {
        // Each search starts where the last match began, which checks the order as well as the
        // presence. The wanted texts differ, so one place in the output cannot serve two of them.
        at = output.find(line, at);
        // Has to stop the test: a search that starts from npos finds nothing, so each later line
        // would fail too.
        ASSERT_NE(at, std::string::npos) << line << " in order in " << output;
    }
    EXPECT_TRUE(std::filesystem::exists(folder_ / "paused.png"));
    EXPECT_TRUE(std::filesystem::exists(data / "tovrin_run.json"));  // the private folder, not the player's
}

// The interface as data once the script quits: a notch of 120 px at the top keeps every control
// below it, also under a script (which starts at home, as a player does).
TEST_F(GameBinary, DumpsTheInterfaceOfAScriptedPlayInsideTheSafeArea) {
    const std::string script = write_script(folder_, "0 wait-for BOOT 1000\n100 quit\n");
    const auto dump = folder_ / "ui.json";
    const auto [status, output] = run_game_binary("--script '" + script + "' --fixed-frame --frames 300 --size 540x1170 "
                                                  "--safe-area 0,120,0,30 --dump-ui '" + dump.string() + "'");
    ASSERT_EQ(status, 0) << output;
    std::ifstream in(dump);
    // With exceptions turned off, a missing or broken dump parses to a discarded value, and the
    // is_object check then fails with the game's output instead of a throw.
    const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(ui.is_object()) << output;
    EXPECT_EQ(ui["screen"], "home");
    EXPECT_EQ(ui["safe"]["y"], 120.0);
    bool play = false;
    for (const nlohmann::json& c : ui["controls"]) {
        SCOPED_TRACE(c.dump());
        EXPECT_GE(c["y"].get<double>(), 120.0);
        // The bottom edge may reach 1170 - 30 = 1140 px, with half a pixel of slack for rounding.
        EXPECT_LE(c["y"].get<double>() + c["h"].get<double>(), 1170.0 - 30.0 + 0.5);
        play = play || (c["kind"] == "button" && c["action"] == "play" && c["enabled"] == true);
    }
    // Also guards the loop, which would check nothing if the list of controls were empty.
    EXPECT_TRUE(play);
}

// Without --frames the dump waits for the script's quit, however many frames the script takes;
// a script that never quits would never have it written, and says so before it starts.
TEST_F(GameBinary, ADumpUnderAScriptShowsWhereTheScriptQuit) {
    const auto dump = folder_ / "ui.json";
    // The wait for a control of the settings screen comes before the quit, so the dump is taken
    // once that screen is really up.
    const std::string script = write_script(folder_, "0 wait-for BOOT 1000\n"
                                                     "100 press settings\n"
                                                     "200 wait-shown option/haptics 1000\n"
                                                     "300 quit\n");
    const auto [status, output] = run_game_binary("--script '" + script + "' --fixed-frame --size 540x1170 --dump-ui '" +
                                                  dump.string() + "'");
    ASSERT_EQ(status, 0) << output;
    std::ifstream in(dump);
    const nlohmann::json ui = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(ui.is_object()) << output;
    EXPECT_EQ(ui["screen"], "settings");

    // The first run's dump has to go, or the last check would find it and fail.
    std::filesystem::remove(dump);
    // The returned path is the one `script` already holds, so the command below plays this version
    // without the quit.
    write_script(folder_, "0 wait-for BOOT 1000\n100 press settings\n");
    const auto [endless, said] = run_game_binary("--script '" + script + "' --fixed-frame --size 540x1170 --dump-ui '" +
                                                 dump.string() + "'");
    EXPECT_EQ(endless, 2) << said;
    EXPECT_NE(said.find("play.txt: --dump-ui would be written when the script quits, and it has no quit step"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(dump));
}

// A data folder that cannot be made (here: under a plain file) leaves the saves in memory; the
// player is told on the home screen, not only on a console nobody reads.
TEST_F(GameBinary, AGameWithNowhereToSaveSaysSoAtHome) {
    // A plain file cannot have children, so creating the folder fails whatever rights the user
    // running the test has.
    const auto blocker = folder_ / "a-file";
    testing::write_text(blocker, "not a folder");
    // The wait is the real check: if the message does not show within 1000 ms the step fails, and
    // the exit status below is no longer 0.
    const std::string script = write_script(folder_, "0 wait-for BOOT 1000\n"
                                                     "100 wait-shown \"Local storage is unavailable. Progress may not be saved.\" 1000\n"
                                                     "200 quit\n");
    const auto [status, output] = run_game_binary("--script '" + script + "' --fixed-frame --frames 300 --size 540x1170 "
                                                  "--data-dir '" + (blocker / "data").string() + "'");
    EXPECT_EQ(status, 0) << output;
}

TEST_F(GameBinary, AScriptThatCannotBePlayedSaysWhere) {
    struct Case { const char* source; int status; const char* message; };
    // The first script is refused with 2 for its second line although its first is valid. The
    // other two are well formed and fail with 1 while playing: one presses a control that is not
    // there, the other waits 100 ms for a result no run has produced. Lines are counted from 1.
    for (const Case& c : {Case{"0 key Return\n10 key Jump\n", 2, "play.txt: line 2: unknown key \"Jump\""},
                          {"0 press \"Sign in\"\n", 1, "play.txt: line 1: no enabled control in sight shows or hints \"Sign in\""},
                          {"0 wait-for RESULT 100\n", 1, "play.txt: line 1: \"RESULT\" was not traced within 100 ms"}}) {
        SCOPED_TRACE(c.source);
        const std::string script = write_script(folder_, c.source);
        const auto [status, output] =
            run_game_binary("--script '" + script + "' --fixed-frame --frames 300 --size 160x120");
        EXPECT_EQ(status, c.status) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace solvane

/*
 * Checks the simulator at three levels: run_simulation() with options set in code, the command
 * line through run_cli(), and a TovrinRunner stepped tick by tick. The first level compares
 * digests and results of whole runs, the second looks at exit codes and printed text, and the
 * third watches how much the runner holds in memory. Files of commands for the command line come
 * from temp_file().
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/road_items.h"
#include "domain/autopilot.h"
#include "sim_cli.h"
#include "sim_run.h"

namespace solvane {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// The arguments are taken by value so that the program name can be put in front. The pointers are
// gathered only after that insertion, since it moves the strings.
Outcome run_cli(std::vector<std::string> args) {
    args.insert(args.begin(), "solvane-sim");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int code = sim_main(static_cast<int>(argv.size()), argv.data(), out, err);
    return {code, out.str(), err.str()};
}

// TempDir() is GoogleTest's function here, and its result already ends in a separator. The stream
// closes within its own statement, so the text is written out before the path is returned. A
// second call with the same name overwrites the file.
std::string temp_file(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

TEST(Simulator, ReplayedCommandsGiveTheLiveDigest) {
    for (std::int64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        SimOptions live;
        live.seed = seed;
        live.max_ticks = 4000;
        const SimResult played = run_simulation(live);
        // With no commands issued, the replay would have nothing to reproduce and the comparison
        // would prove little.
        ASSERT_FALSE(played.issued.empty());

        // The replay keeps the seed and tick limit of the live run and changes only where the
        // commands come from, so a difference in the digest points to the commands or their
        // timing.
        SimOptions replay = live;
        replay.bot = Bot::REPLAY;
        replay.commands = played.issued;
        const SimResult replayed = run_simulation(replay);
        EXPECT_EQ(replayed.digest, played.digest);
        EXPECT_EQ(replayed.score, played.score);
        EXPECT_EQ(replayed.ticks, played.ticks);
    }
}

// Whole runs pinned to their digests: any change to what the course lays out, how the runner
// moves, what it touches or what a tick records shows here, in every build and on every device.
TEST(Simulator, WholeRunsKeepTheirDigests) {
    // Each entry is a tick and the command given at it, in rising order of ticks.
    const std::vector<TimedCommand> steering = {{20, Command::LEFT},   {95, Command::JUMP},  {170, Command::RIGHT},
                                                {240, Command::SLIDE}, {300, Command::RIGHT}, {380, Command::JUMP},
                                                {460, Command::LEFT},  {520, Command::SLIDE}};
    struct Case { std::int64_t seed; Bot bot; std::vector<TimedCommand> commands; long max_ticks; std::uint64_t digest; };
    // Only the first entry names its type, which fixes the element type for the braced entries
    // after it. Seed 7 comes twice, once driven by the autopilot and once by the steering list.
    for (const Case& c : {Case{1, Bot::AUTO, {}, 7200, 0x5eae2a424965a238},
                          {7, Bot::AUTO, {}, 7200, 0x692223d0b97d2492},
                          {148, Bot::AUTO, {}, 36000, 0x6151290793427235},
                          {4, Bot::IDLE, {}, 36000, 0x565bf7bd3f2035ff},
                          {7, Bot::REPLAY, steering, 36000, 0xa1069ebfcac0137c},
                          {23, Bot::REPLAY, steering, 36000, 0xcbf0002141f183af}}) {
        SCOPED_TRACE(c.seed);
        SimOptions options;
        options.seed = c.seed;
        options.bot = c.bot;
        options.commands = c.commands;
        options.max_ticks = c.max_ticks;
        const SimResult result = run_simulation(options);
        // A mismatch prints the new digest in hex, the form used in the table, and the ticks in
        // decimal.
        EXPECT_EQ(result.digest, c.digest) << std::hex << result.digest << std::dec << " after " << result.ticks;
    }
}

TEST(Simulator, AutopilotOutrunsAnIdleRunner) {
    SimOptions idle;
    idle.seed = 4;
    idle.bot = Bot::IDLE;
    const SimResult standing = run_simulation(idle);
    EXPECT_TRUE(standing.crashed);
    EXPECT_FALSE(standing.crash_kind.empty());

    // Both runs share seed 4, so they differ in the bot and the tick limit. The limit is 60 * 120
    // = 7200 ticks, so the driven run can last more than five times as long only if the idle one
    // crashed before tick 1440.
    SimOptions bot = idle;
    bot.bot = Bot::AUTO;
    bot.max_ticks = 60 * 120;
    const SimResult driven = run_simulation(bot);
    EXPECT_GT(driven.ticks, standing.ticks * 5);
    EXPECT_GT(driven.water, 50);
}

// The peaks are taken after each tick, so a brief swelling counts too, not just the size at the
// end. The loop stops at a crash, and so the check on next_row comes first: it shows that the run
// got past 300 rows. With at most 30 rows kept at a time, the old ones must have been dropped on
// the way.
TEST(Simulator, MemoryStaysFlatOverALongRun) {
    TovrinRunner runner(3, TovrinItems::looks());
    const Autopilot autopilot;
    std::size_t most_items = 0;
    int most_rows = 0;
    for (long tick = 0; tick < 36000 && runner.crash == 0; ++tick) {
        // The autopilot decides on the state left by the last tick, and its command goes in before
        // the next one. No decision means the runner just goes on.
        if (const auto command = autopilot.decide(runner)) runner.command(*command);
        runner.tick(TICK_SECONDS);
        most_items = std::max(most_items, runner.track.size());
        most_rows = std::max(most_rows, runner.course.kept_rows());
    }
    EXPECT_GT(runner.next_row, 300);
    EXPECT_LT(most_items, 120u);
    EXPECT_LE(most_rows, 30);
}

TEST(Simulator, OutputLines) {
    const Outcome runs = run_cli({"--seed", "9", "--count", "2", "--bot", "idle"});
    ASSERT_EQ(runs.code, 0) << runs.err;
    std::istringstream lines(runs.out);
    std::string first, second, extra;
    std::getline(lines, first);
    std::getline(lines, second);
    // Two runs must give exactly two lines, so a third read has to fail. The runs take seeds in
    // sequence: 9 first, then 10.
    EXPECT_FALSE(std::getline(lines, extra));
    for (const char* key : {"\"seed\":9", "\"ticks\":", "\"distance\":", "\"score\":", "\"water\":", "\"end\":\"crash\"",
                            "\"crash_kind\":", "\"events\":{\"water\":", "\"digest\":\""}) {
        EXPECT_NE(first.find(key), std::string::npos) << key;
    }
    EXPECT_NE(second.find("\"seed\":10"), std::string::npos);

    const Outcome dump = run_cli({"--dump-course", "9", "--rows", "4"});
    ASSERT_EQ(dump.code, 0);
    int rows = 0;
    std::istringstream dumped(dump.out);
    for (std::string line; std::getline(dumped, line); ++rows) {
        for (const char* key : {"\"center\":", "\"end\":", "\"safe\":", "\"kind\":", "\"mixed_trail\":", "\"items\":[",
                                "\"reach_from_lane\":"}) {
            EXPECT_NE(line.find(key), std::string::npos) << key;
        }
    }
    EXPECT_EQ(rows, 4);
}

TEST(Simulator, ReplaysACommandFile) {
    // The file also holds a comment and an empty line, which the reader must pass over without
    // taking them for bad commands.
    const std::string path = temp_file("moves.txt", "# a few moves\n0 LEFT\n\n40 JUMP\n200 RIGHT\n");
    const Outcome replay = run_cli({"--seed", "3", "--commands", path, "--max-ticks", "600"});
    ASSERT_EQ(replay.code, 0) << replay.err;
    EXPECT_NE(replay.out.find("\"seed\":3"), std::string::npos);
}

TEST(Simulator, BadArgumentsExitWithUsage) {
    const std::string bad_line = temp_file("bad.txt", "0 LEFT\nten JUMP\n");
    const std::string backwards = temp_file("backwards.txt", "50 LEFT\n10 JUMP\n");
    // A seed is required, and each value must be a whole number in range: "x", "-1", "9e9" and a
    // count of 0 are refused. In the command files, "ten" is no tick, and tick 10 may not follow
    // tick 50. A course dump needs --rows and does not go with --seed.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--count", "3"},
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "-1"},
        {"--seed", "1", "--bot", "fast"},
        {"--seed", "1", "--count", "0"},
        {"--seed", "1", "--max-ticks", "9e9"},
        {"--seed", "1", "--frobnicate"},
        {"--seed", "1", "--commands", "/nonexistent/moves.txt"},
        {"--seed", "1", "--commands", bad_line},
        {"--seed", "1", "--commands", backwards},
        {"--dump-course", "1"},
        {"--dump-course", "1", "--rows", "3", "--seed", "2"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string joined;
        for (const std::string& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        const Outcome o = run_cli(args);
        EXPECT_EQ(o.code, 2);
        EXPECT_TRUE(o.out.empty());
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // of the prefix.
        EXPECT_EQ(o.err.rfind("solvane-sim: ", 0), 0u);
        EXPECT_NE(o.err.find("usage: solvane-sim"), std::string::npos);
    }
}

}  // namespace
}  // namespace solvane

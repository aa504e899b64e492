#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "../platform/gl_fixture.h"
#include "content/daily_quiz.h"
#include "content/road_items.h"
#include "domain/autopilot.h"
#include "infrastructure/local_profile/profile.h"
#include "platform/files/posix_files.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "support/backend.h"
#include "support/game_binary.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

// Several ticks a frame: a long run in few frames of a sanitized build on a software renderer,
// still the same ticks on any machine. Fifteen keep a frame at 250 ms, inside a tap's 280.
constexpr int FRAME_TICKS = 15;
constexpr std::int64_t FRAME_MS = FRAME_TICKS * 1000 / 60;
constexpr std::int64_t STEP_MS = 2 * FRAME_MS;  // a press lifts a frame after it lands; then the next screen
constexpr std::int64_t SEED = 148;               // a course on which the bot soon has the water for the shop
constexpr std::int64_t GEAR_PRICE = 350;
constexpr int WATER_WANTED = GEAR_PRICE + 20;   // a margin for what the rewind takes back
constexpr int WIDTH = 180, HEIGHT = 390;
constexpr const char* PLAYER = "Ravu K";

// Where a player's thumb works during a run: the lower middle of the screen, clear of the HUD.
constexpr int THUMB_X = WIDTH / 2, THUMB_Y = HEIGHT * 2 / 3, STROKE = WIDTH / 4;

// The input that gathers the water, as script lines, and what the game must then show.
struct Steering {
    std::string lines;
    std::int64_t last_ms = 0;  // the time of the last line
    int commands = 0;
    int water_at_crash = 0;   // once nobody steers, the runner crashes with this much
    int crash_id = 0;
    double crash_distance = 0.0;
};

// The time of a script step that plays in the run's `frame`, counted from the frame the run started
// in (which plays its first ticks): the wait for "RUN", due at `run_ms`, ends a frame after that
// one, and later steps are due half a frame before their frame's clock, clear of any rounding.
std::int64_t at_frame(std::int64_t run_ms, int frame) {
    const int after_wait = frame - 1;
    return after_wait == 0 ? run_ms : run_ms + after_wait * FRAME_MS - FRAME_MS / 2;
}

// The bot plays the course as the game will start it (the seed, one decision at the start of
// each frame), and each command it gives becomes what a player does: swipes change lanes and
// roll, jumps come from the Up key and from taps by turns. A touch lands a frame before its
// command, since a swipe acts on the finger's next move and a tap on its lift.
Steering steer_for_water(std::int64_t run_ms) {
    TovrinRunner runner(SEED, TovrinItems::looks());
    const Autopilot pilot;
    Steering steering;
    std::ostringstream lines;
    const auto line_at = [&](int frame) -> std::ostringstream& {
        steering.last_ms = at_frame(run_ms, frame);
        lines << steering.last_ms << ' ';
        return lines;
    };
    const auto swipe = [&](int frame, int dx, int dy) {
        line_at(frame - 1) << "swipe " << THUMB_X << ' ' << THUMB_Y << ' ' << THUMB_X + dx << ' ' << THUMB_Y + dy << ' '
                           << FRAME_MS / 2 << '\n';
    };
    int jumps = 0;
    for (int tick = 0; runner.crash == 0 && tick < 60 * 900; ++tick) {
        const int frame = tick / FRAME_TICKS;
        // From the third frame, so that a touch can land in the second, where the wait ends.
        const bool steering_now = tick % FRAME_TICKS == 0 && frame >= 2 && runner.water < WATER_WANTED;
        if (steering_now) {
            const auto input = pilot.decide(runner);
            if (input && runner.command(*input)) {
                ++steering.commands;
                switch (*input) {
                    case Command::LEFT: swipe(frame, -STROKE, 0); break;
                    case Command::RIGHT: swipe(frame, STROKE, 0); break;
                    case Command::SLIDE: swipe(frame, 0, STROKE); break;
                    case Command::JUMP:
                        if (jumps++ % 2 == 0) line_at(frame) << "key Up\n";
                        else line_at(frame - 1) << "tap " << THUMB_X << ' ' << THUMB_Y << '\n';
                        break;
                }
            }
        }
        runner.tick(TovrinRunner::TICK_SECONDS);
    }
    steering.lines = lines.str();
    steering.water_at_crash = runner.water;
    steering.crash_id = runner.crash;
    steering.crash_distance = runner.distance;
    return steering;
}

// The game's diagnostic lines, without their prefix.
std::vector<std::string> traced_lines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find("TOVRIN_RUN ");
        if (at != std::string::npos) lines.push_back(line.substr(at + 11));
    }
    return lines;
}

bool starts(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

class GameJourney : public ::testing::Test {
protected:
    void SetUp() override {
        SOLVANE_NEED_GL();
        ASSERT_TRUE(backend_.ok()) << backend_.problem();
    }

    std::string settings_file() const {
        return testing::write_text(dir_.file("settings.cfg"),
                                   "online/base_url = " + backend_.origin() + "\n" +
                                       "online/publishable_key = " + testing::TEST_PUBLISHABLE_KEY + "\n" +
                                       "online/registration_enabled = true\n" +
                                       "online/ca_file = " + testing::test_certificate().certificate + "\n");
    }
    std::string data_dir() const { return dir_.file("data"); }
    std::string sql(const std::string& statement) const { return backend_.sql(statement); }

    testing::Backend backend_;
    testing::TempDir dir_;
};

// A guest's whole visit on the game binary, played through its script as a player would: a run
// steered by swipes, taps and keys with a Second Chance, "Join & Rank" and the sign-up, the run
// on the board after the sync, then, signed out again, the shop with the water the run earned,
// the quiz and the settings. The files and the server's tables must show each step once.
TEST_F(GameJourney, GuestRunJoinAndRankShopQuizAndSettingsEachHappenOnce) {
    const std::int64_t run_ms = 2 * STEP_MS;
    const Steering steering = steer_for_water(run_ms);
    ASSERT_GE(steering.water_at_crash, WATER_WANTED);

    std::int64_t at = 0;  // the time of the last step
    // Game time runs a whole frame's ticks per frame, however long the server takes in wall time:
    // a server slowed by a loaded machine must not look like one that never answers. Menu frames
    // can be quick, so the wait is long in game time (a wait ends as soon as its control shows).
    const std::string network_wait = "600000";
    std::ostringstream script;
    const auto step = [&](const std::string& line, std::int64_t after = STEP_MS) {
        at += after;
        script << at << ' ' << line << '\n';
    };
    script << "0 wait-for BOOT 20000\n"
           << run_ms << " press play\n"
           << run_ms << " wait-for RUN 20000\n"
           << steering.lines;
    at = steering.last_ms;
    // Nobody steers any more: the first crash, the stopwatch, the rewind, the second crash.
    step("wait-for CONTACT 60000");
    step("press \"Use 1 stopwatch\"");
    step("wait-for REWIND 5000", 0);
    step("wait-for RESULT 120000", 0);
    // "Join & Rank" carries the guest's run to the sign-up.
    step("press join_rank");
    step("press \"Player name · 3–20 characters\"");
    step(std::string("type ") + PLAYER);
    step("press \"Choose a password · 10+ characters\"");
    step("type \"correct horse\"");
    step("press \"I’m 18 or older\"");
    step("press authenticate");
    step("wait-shown ranked_rewind " + network_wait);
    step("press ranked_rewind");  // a rewound run stands on the board of runs with a rewind
    step(std::string("wait-shown \"") + PLAYER + "\" " + network_wait);
    // The run's water stayed with the guest: sign out, back to the guest's profile.
    step("press account");
    step("wait-shown signout " + network_wait);  // greyed out while a sync is under way
    step("press signout");
    step("wait-shown \"Runner ID or email\" " + network_wait);
    step("press leaderboard");
    step("key Escape");
    // The shop, the quiz, the settings.
    step("press shop");
    step("press gear_shop");
    step("press gear/hydro_sneakers");
    step("key Escape");
    step("key Escape");
    step("press mission");
    for (int i = 0; i < 3; ++i) {
        step("press quiz_answer/0");
        step("press quiz_next");
    }
    step("key Escape");
    step("press settings");
    step("press option/haptics");
    step("press audio_settings");
    step("press music_volume");  // the slider's middle
    step("press audio_back", 3 * STEP_MS);
    step("key Escape");
    step("wait-shown play 1000");
    step("quit");

    const auto started = std::chrono::steady_clock::now();
    const auto [status, output] = testing::run_game_binary(
        "--script '" + testing::write_text(dir_.file("journey.txt"), script.str()) + "' --frame-ticks " +
        std::to_string(FRAME_TICKS) + " --seed " + std::to_string(SEED) + " --size " + std::to_string(WIDTH) + "x" +
        std::to_string(HEIGHT) + " --data-dir '" + data_dir() + "' --settings '" + settings_file() + "'");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "the journey took " << seconds << " s\n";
    ASSERT_EQ(status, 0) << output;

    // The traced lines: the steering arrived on its ticks, so the run went as the bot's did.
    const std::vector<std::string> lines = traced_lines(output);
    const auto first = [&](const char* word, std::size_t from = 0) {
        const auto found = std::find_if(lines.begin() + std::ptrdiff_t(from), lines.end(),
                                        [&](const std::string& l) { return starts(l, word); });
        return std::size_t(found - lines.begin());
    };
    const std::size_t crash = first("CONTACT ");
    ASSERT_LT(crash, lines.size()) << output;
    char contact[64];
    std::snprintf(contact, sizeof contact, " %d %.2f", steering.crash_id, steering.crash_distance);
    EXPECT_NE(lines[crash].find(contact), std::string::npos) << lines[crash] << " against" << contact;
    const auto before_crash = [&](const char* word) {
        return std::count_if(lines.begin(), lines.begin() + std::ptrdiff_t(crash),
                             [&](const std::string& l) { return starts(l, word); });
    };
    EXPECT_EQ(before_crash("INPUT "), steering.commands);
    EXPECT_EQ(before_crash("WATER "), steering.water_at_crash);
    // Then, in this order and once each: the rewind, the second crash, the results.
    const std::size_t rewind = first("REWIND ", crash), second_crash = first("CONTACT ", rewind),
                      result = first("RESULT ", second_crash);
    ASSERT_LT(result, lines.size()) << output;
    EXPECT_LT(first("BOOT"), first("RUN "));
    EXPECT_LT(first("RUN "), crash);
    for (const char* word : {"RUN ", "REWIND ", "RESULT "})
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return starts(l, word); }), 1)
            << word;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return starts(l, "CONTACT "); }), 2);
    // "RESULT metres water saved profile-water stopwatches"
    long long metres = 0, run_water = 0, guest_water = 0, stopwatches = 0;
    char saved[16] = {};
    ASSERT_EQ(std::sscanf(lines[result].c_str(), "RESULT %lld %lld %15s %lld %lld", &metres, &run_water, saved,
                          &guest_water, &stopwatches), 5)
        << lines[result];
    EXPECT_STREQ(saved, "saved");
    EXPECT_GE(guest_water, GEAR_PRICE);
    EXPECT_EQ(stopwatches, TovrinProfile::FRESH_STOPWATCHES - 1);

    // One account, one run on the server: the guest's, with its score.
    PosixFiles files;
    SystemClock clock;
    SystemRandom random;
    EXPECT_EQ(sql("SELECT count(*) FROM accounts"), "1");
    EXPECT_EQ(sql("SELECT player_name FROM accounts"), PLAYER);
    EXPECT_EQ(sql("SELECT count(*) FROM runs"), "1");
    const std::string account = sql("SELECT id FROM accounts");
    TovrinProfile guest(files, random, clock, TovrinProfile::guest_path(data_dir()));
    guest.load_local();
    TovrinProfile member(files, random, clock, data_dir() + "/member-" + account + ".json");
    member.load_local();
    const auto& guest_runs = ProfileDocumentSeam::document(guest)["runs"];
    ASSERT_EQ(guest_runs.size(), 1u) << ProfileDocumentSeam::document(guest).dump();
    const std::string run_id = guest_runs[0]["id"];
    const auto score = guest_runs[0]["score"].get<std::int64_t>();
    // Replayed by the server from the inputs the game recorded, to the very figures the game settled.
    EXPECT_EQ(sql("SELECT run_id || ' ' || score || ' ' || water || ' ' || assisted || ' ' || (account_id = '" + account +
                  "') || ' ' || verified || ' ' || ending FROM runs"),
              run_id + " " + std::to_string(score) + " " + std::to_string(run_water) + " true true true crash");

    // The member's profile holds that run once, synced; the water stayed with the guest.
    const auto& member_runs = ProfileDocumentSeam::document(member)["runs"];
    ASSERT_EQ(member_runs.size(), 1u) << ProfileDocumentSeam::document(member).dump();
    EXPECT_EQ(member_runs[0]["id"], run_id);
    EXPECT_EQ(member.run_status(run_id), "recorded");
    EXPECT_FALSE(member_runs[0].contains("inputs")) << "kept only until the server had the run";
    EXPECT_EQ(member.water(), 0);

    // The guest's: the gear paid once, the three answers (the quiz pays once done), a switch flipped, the
    // slider's level.
    const std::int64_t day = guest.quiz_day();
    const std::vector<int> answers = guest.quiz_answers(day);
    EXPECT_EQ(answers, (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(guest.has_gear("hydro_sneakers"));
    EXPECT_EQ(ProfileDocumentSeam::document(guest)["gear"].size(), 1u);
    EXPECT_EQ(guest.water(), guest_water - GEAR_PRICE + TovrinDailyQuiz::REWARD);
    EXPECT_FALSE(guest.preference_on("haptics"));
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(guest)["prefs"]["music_volume"].get<double>(), 0.5);
    EXPECT_EQ(guest.stopwatches(), TovrinProfile::FRESH_STOPWATCHES - 1);
}

}  // namespace
}  // namespace solvane

/*
 * Checks that a run can be rebuilt from its stored seed and input text alone. An autopilot plays a
 * real session to its results, the profile's document supplies the settled figures and the inputs,
 * and replay_run() has to arrive at the same figures. The last test alters a genuine record in
 * small ways and expects a refusal or a different result. PlayedRun does all its work in the
 * constructor, so the tests just read from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "application/run_replay.h"
#include "application/run_session.h"
#include "infrastructure/profile_test_support.h"
#include "support/played_run.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using testing::ProfileWorld;
using State = TovrinSession::State;
using Kind = TovrinEncounter::Kind;

struct Play {
    testing::RunStyle style;
    bool timebreaker = false;
    int stopwatches = 3;
};

// The defaults match those of Play, so a case names just what it changes.
Play longer(std::int64_t max_ticks, bool rewind = true, bool timebreaker = false, int stopwatches = 3) {
    Play play;
    play.style.max_ticks = max_ticks;
    play.style.rewind = rewind;
    play.timebreaker = timebreaker;
    play.stopwatches = stopwatches;
    return play;
}

// A run of the autopilot through a real session on a member profile, as the shell plays it.
struct PlayedRun {
    // Members are destroyed in reverse order, so the session goes before the profile it refers to,
    // and both go before the world that supplies files and random bytes.
    ProfileWorld world;
    std::unique_ptr<TovrinProfile> profile;
    std::unique_ptr<TovrinSession> session;
    std::set<Kind> powers;

    PlayedRun(std::int64_t seed, const Play& play) {
        TovrinProfile::Document doc = testing::fresh_document();
        doc["stopwatches"] = play.stopwatches;
        if (play.timebreaker) {
            doc["owned"].push_back("veska");
            doc["selected"] = "veska";
        }
        // The document has to be on the disk before open(), which is how the stopwatches and the
        // chosen runner reach the profile.
        world.files.disk[testing::MEMBER] = doc.dump();
        profile = world.open(testing::MEMBER);
        // The callback captures this object's address, so a PlayedRun has to stay where it was
        // built while the session may call it.
        session = std::make_unique<TovrinSession>(
            *profile, [this](std::uint8_t* out, std::size_t n) { return world.random.fill(out, n); });
        session->begin(seed);
        testing::play_to_results(*session, play.style, [this](const TovrinSession& s) {
            for (const TovrinEvent& e : s.model()->events)
                if (e.type == EventType::POWERUP) powers.insert(e.kind);
        });
    }

    // The document starts fresh and one run is played on it, so the last entry is that run.
    const TovrinProfile::Document& record() const { return ProfileDocumentSeam::document(*profile)["runs"].back(); }

    ReplayedRun settled() const {
        const auto& r = record();
        return ReplayedRun{r["score"].get<std::int64_t>(), r["water"].get<std::int64_t>(),
                           r["duration_ms"].get<std::int64_t>(), r["rules"].get<int>(), r["assisted"].get<bool>()};
    }

    std::optional<ReplayedRun> replayed() const {
        // Parsing the stored text, rather than asking the session for its inputs, brings the
        // written form under test too. Text that does not parse gives nothing, and the callers'
        // asserts catch that.
        const auto inputs = RunInputs::parse(record()["inputs"].get<std::string>());
        if (!inputs) return std::nullopt;
        return replay_run(record()["seed"].get<std::int64_t>(), *inputs);
    }
};

TEST(RunReplay, AutopilotRunsReplayToTheirSettledFigures) {
    std::set<Kind> powers;
    int rewound = 0, crashed = 0, ended = 0;
    Play steady = longer(180 * 60);  // long enough for Sky Jets, which the course places 2,400 m apart at the least
    // One tick past the run's limit: 10,801 against 10,800.
    steady.style.rest_every = steady.style.max_ticks + 1;
    for (std::int64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        // Seeds 1 to 12 use the default style and 13 to 16 the long one.
        const PlayedRun run(seed, seed <= 12 ? Play{} : steady);
        ASSERT_TRUE(run.record()["pending"].get<bool>());
        const std::optional<ReplayedRun> replayed = run.replayed();
        ASSERT_TRUE(replayed);
        EXPECT_EQ(*replayed, run.settled());
        // The expected rules number follows from the power-ups seen in the run's own events, so it
        // does not lean on the stored record.
        EXPECT_EQ(replayed->rules, run.powers.empty() ? TovrinRunner::RULES : TovrinRunner::POWER_RULES);
        powers.insert(run.powers.begin(), run.powers.end());
        // The flag counts as 0 or 1, so this is the number of runs that used a rewind.
        rewound += run.session->assisted();
        (run.session->model()->crash ? crashed : ended) += 1;
    }
    // The seeds cover what a run can hold: every power-up, a rewind, both ways to end.
    EXPECT_EQ(powers, (std::set<Kind>{Kind::MAGNET, Kind::JETPACK, Kind::BOUNCE}));
    EXPECT_GT(rewound, 0);
    EXPECT_GT(crashed, 0);
    EXPECT_GT(ended, 0);
}

TEST(RunReplay, RunsOfEveryShapeReplay) {
    struct Case { const char* name; Play play; };
    for (const Case& c : {Case{"no stopwatch left", longer(3600, true, false, 0)},
                          Case{"second chance declined", longer(3600, false)},
                          Case{"timebreaker's rewind keeps penalties", longer(3600, true, true)},
                          Case{"ended from the pause at once", longer(0)},
                          Case{"ended from the pause after a while", longer(700)}}) {
        SCOPED_TRACE(c.name);
        // Two seeds for each shape, so that no case rests on a single course.
        for (std::int64_t seed : {3, 8}) {
            const PlayedRun run(seed, c.play);
            const std::optional<ReplayedRun> replayed = run.replayed();
            ASSERT_TRUE(replayed);
            EXPECT_EQ(*replayed, run.settled());
        }
    }
}

TEST(RunReplay, InputsThatDoNotPlayOutAsRecordedAreRefused) {
    // Finds the lowest seed whose default run both rewinds and ends in a crash, since the cases
    // below alter both. A seed plays the same way again, which lets the run be built anew after
    // the search.
    std::int64_t played = 1;
    while (!PlayedRun(played, Play{}).session->assisted() || !PlayedRun(played, Play{}).session->model()->crash) ++played;
    const PlayedRun run(played, Play{});
    const std::int64_t seed = run.record()["seed"].get<std::int64_t>();
    const RunInputs genuine = *RunInputs::parse(run.record()["inputs"].get<std::string>());
    ASSERT_TRUE(genuine.rewind);
    ASSERT_EQ(genuine.ending, RunInputs::Ending::CRASH);
    // The dropped command is the one at index 3, so the list has to be longer than that.
    ASSERT_GT(genuine.inputs.size(), 10u);

    // The lambdas capture nothing, so they convert to plain function pointers.
    struct Case { const char* name; void (*forge)(RunInputs&); };
    for (const Case& c : {
             Case{"an end before the crash", [](RunInputs& r) { r.end_tick -= 1; }},
             Case{"an end after the crash", [](RunInputs& r) { r.end_tick += 1; }},
             Case{"ended by the player where it crashed", [](RunInputs& r) { r.ending = RunInputs::Ending::PLAYER; }},
             Case{"a rewind at a tick that did not crash", [](RunInputs& r) { r.rewind->crash_tick -= 1; }},
             Case{"a rewind to another checkpoint", [](RunInputs& r) { r.rewind->checkpoint_tick -= 12; }},
             Case{"a lane change the runner could not take, undone at once", [](RunInputs& r) {
                  // Left, left again (refused at the edge), right: the run itself is the same.
                  r.inputs.insert(r.inputs.begin(), {{0, Command::LEFT}, {0, Command::LEFT}, {0, Command::RIGHT}});
              }},
             Case{"a command past the crash", [](RunInputs& r) { r.inputs.push_back({r.end_tick + 5, Command::JUMP}); }},
             Case{"a command dropped", [](RunInputs& r) { r.inputs.erase(r.inputs.begin() + 3); }},
             Case{"the rewind left out", [](RunInputs& r) { r.rewind.reset(); }},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the alterations from adding up.
        RunInputs forged = genuine;
        c.forge(forged);
        const std::optional<ReplayedRun> replayed = replay_run(seed, forged);
        // Either outcome will do: the replay gives nothing, or it gives figures that differ from
        // the settled ones.
        EXPECT_TRUE(!replayed || !(*replayed == run.settled()));
    }
    EXPECT_FALSE(replay_run(seed + 1, genuine) && *replay_run(seed + 1, genuine) == run.settled());
    // A negative seed has to be refused outright, while a wrong but valid one above may replay to
    // other figures.
    EXPECT_FALSE(replay_run(-1, genuine));
}

}  // namespace
}  // namespace solvane

// Runs are replayed before they count: a league run is stored only when its inputs, played
// from its seed through the game's own session, give exactly the figures it claims.
// The game's headers before the HTTP library's, which lets a system header define FAR.
#include "support/played_run.h"

#include "server/replay_pool.h"
#include "server_api.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace solvane {
namespace {

using testing::Answer;
using testing::Api;
using testing::Backend;
using testing::json;
using testing::played_run;
using testing::RunStyle;

const std::string LEAGUE = "/rest/v1/rpc/sv_league_submit";

// Builds a style for a run capped at the given seconds, at 60 ticks each. The rest interval is set
// one tick past the cap, so it cannot elapse within the run: steady(150) gives 9000 and 9001.
RunStyle steady(std::int64_t seconds) {
    RunStyle style;
    style.max_ticks = seconds * 60;
    style.rest_every = style.max_ticks + 1;
    return style;
}

// The first seed from `seed` on whose run `wanted` holds.
template <class Wanted>
json first_run(std::int64_t seed, int id, const RunStyle& style, Wanted&& wanted) {
    // The search has no upper bound, so a condition that no seed meets would hang the test. The
    // caller learns which seed was found from the run's p_seed.
    for (;; ++seed) {
        json run = played_run(seed, id, style);
        if (wanted(run)) return run;
    }
}

// Takes the body by value, so the caller's run stays intact and one genuine run can serve many
// altered copies. Calls nest when two fields must change.
json with(json body, const char* key, json value) {
    body[key] = std::move(value);
    return body;
}

// The default options matter here: runs sent without inputs are refused, which the operator tests
// further down switch off.
class ReplayTest : public testing::BackendFixture {
protected:
    ReplayTest() : BackendFixture({}) {}  // as the service runs by default
};

// Starts from genuine runs and spoils one thing at a time, so a refusal can be traced to that one
// change. The genuine run is sent only at the end, once nothing is stored.
TEST_F(ReplayTest, ForgedSubmissionsAreRefused) {
    const std::string token = join("Fair Runner", 'a');
    // The run must have been rewound and must end in a crash, because the cases below move its
    // rewind and add inputs after its final C.
    const json rewound = first_run(1, 1, RunStyle{}, [](const json& r) {
        return r["p_assisted"].get<bool>() && r["p_inputs"].get<std::string>().back() == 'C';
    });
    // The next seed's run is genuine in itself. It lends its inputs to the first case and later
    // tries to use the stored run's id.
    const json other = played_run(rewound["p_seed"].get<std::int64_t>() + 1, 2);
    const json powered = first_run(1, 3, RunStyle{}, [](const json& r) { return r["p_rules"] == 3; });
    const std::string inputs = rewound["p_inputs"];
    // With inputs "300L 412B 900C" the B is at index 8, the space before it at 4, so the number
    // starts at 5 and the tick is 412. The rewind case then writes 413B in its place. Were the
    // rewind the first input, rfind would give npos and adding 1 would wrap to 0, still the right
    // start.
    const std::size_t rewind_at = inputs.find('B');
    ASSERT_NE(rewind_at, std::string::npos);
    const std::size_t crash_start = inputs.rfind(' ', rewind_at) + 1;
    const std::int64_t crash_tick = std::stoll(inputs.substr(crash_start, rewind_at - crash_start));
    const std::string end_token = inputs.substr(inputs.rfind(' ') + 1);
    // In the same example this leaves "300L 412B" and an end tick of 900, as stoll stops at the
    // letter. The case past the crash becomes "300L 412B 930J 960C": well formed, but going on
    // after the run is over.
    const std::string before_end = inputs.substr(0, inputs.rfind(' '));
    const std::int64_t end_tick = std::stoll(end_token);

    // The status tells two kinds of refusal apart: 400 for inputs that cannot be read as inputs,
    // 422 for readable ones that do not give the claimed figures, or for none at all.
    struct Case { const char* what; json body; int status; const char* code; };
    for (const Case& c : {
             Case{"the right seed with inputs that give another score", with(rewound, "p_inputs", other["p_inputs"]),
                  422, "run_does_not_replay"},
             {"a point above what the inputs give", with(rewound, "p_score", rewound["p_score"].get<int>() + 1), 422,
              "run_does_not_replay"},
             {"a bottle above", with(rewound, "p_water", rewound["p_water"].get<int>() + 1), 422, "run_does_not_replay"},
             {"a millisecond longer", with(rewound, "p_duration_ms", rewound["p_duration_ms"].get<int>() + 17), 422,
              "run_does_not_replay"},
             {"a rewind that was never offered",
              with(rewound, "p_inputs", inputs.substr(0, crash_start) + std::to_string(crash_tick + 1) +
                                            inputs.substr(rewind_at)),
              422, "run_does_not_replay"},
             {"a rewound run sent as one without", with(rewound, "p_assisted", false), 422, "run_does_not_replay"},
             {"a run with a power-up sent under the rules without", with(powered, "p_rules", 2), 422,
              "run_does_not_replay"},
             {"inputs at falling ticks", with(rewound, "p_inputs", "300L 200R " + end_token), 400, "invalid_inputs"},
             {"an unknown command", with(rewound, "p_inputs", "300X " + end_token), 400, "invalid_inputs"},
             {"inputs past the crash",
              with(rewound, "p_inputs", before_end + " " + std::to_string(end_tick + 30) + "J " +
                                            std::to_string(end_tick + 60) + "C"),
              422, "run_does_not_replay"},
             {"inputs as a list", with(rewound, "p_inputs", json::array({inputs})), 400, "invalid_inputs"},
             {"inputs beyond the longest run", with(rewound, "p_inputs", std::string(RunInputs::MAX_TEXT + 1, '1')),
              400, "invalid_inputs"},
             {"no inputs", [&] {
                  // The field has to be absent, not null or empty, and with() can only set one, so
                  // this case edits its own copy.
                  json body = rewound;
                  body.erase("p_inputs");
                  return body;
              }(), 422, "inputs_required"},
         }) {
        SCOPED_TRACE(c.what);
        const Answer answer = api_.post(LEAGUE, c.body, token);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body.value("error", ""), c.code) << answer.body.dump();
    }
    // Checked before the genuine run is sent, so a row left by any refused case would show here.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "0");

    // The genuine run is taken, and its id cannot then carry another run.
    EXPECT_EQ(api_.post(LEAGUE, rewound, token).body, true);
    EXPECT_EQ(api_.post(LEAGUE, rewound, token).body, true);  // sent again after a lost reply
    // Everything but the id is a genuine run, so the 409 can only come from the id being in use,
    // not from the replay.
    const Answer duplicate = api_.post(LEAGUE, with(other, "p_run_id", rewound["p_run_id"]), token);
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.body.value("error", ""), "run_id_taken");
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "1");
}

// Four styles on two seeds make eight runs by one player, with ids 11 to 18. Each stored row is
// compared with the figures the run was sent with.
TEST_F(ReplayTest, GenuineRunsAreStoredWithTheirExactFigures) {
    const std::string token = join("Steady Feet", 'b');
    RunStyle declined;
    declined.rewind = false;
    RunStyle paused;
    // The run is cut at 1000 ticks, and the rest interval lies far beyond that.
    paused.max_ticks = 1000;
    paused.rest_every = 100000;
    std::int64_t best = 0;
    int id = 10;
    for (const RunStyle& style : {RunStyle{}, declined, paused, steady(150)}) {
        for (std::int64_t seed : {4, 9}) {
            // The seeds repeat for each style, so the fresh id is what keeps the runs apart as
            // separate rows.
            const json run = played_run(seed, ++id, style);
            SCOPED_TRACE(run.dump().substr(0, 200));
            const Answer answer = api_.post(LEAGUE, run, token);
            // Stops the test here on a refusal, since the row read next would not exist.
            ASSERT_EQ(answer.status, 200) << answer.body.dump();
            // A last input of C means the run ended in a crash; any other letter means the player
            // ended it.
            const std::string ending = run["p_inputs"].get<std::string>().back() == 'C' ? "crash" : "player";
            // Joining the columns with || writes booleans as true and false. A null in any of them
            // would make the whole text null, so a missing ending fails the comparison too.
            EXPECT_EQ(backend_.sql("SELECT score || ' ' || water || ' ' || duration_ms || ' ' || rules || ' ' || "
                                   "assisted || ' ' || verified || ' ' || ending FROM runs WHERE run_id = '" +
                                   run["p_run_id"].get<std::string>() + "'"),
                      std::to_string(run["p_score"].get<int>()) + " " + std::to_string(run["p_water"].get<int>()) +
                          " " + std::to_string(run["p_duration_ms"].get<int>()) + " " +
                          std::to_string(run["p_rules"].get<int>()) + " " +
                          (run["p_assisted"].get<bool>() ? "true" : "false") + " true " + ending);
            // Assisted runs are left out because the board below is asked for unassisted ones.
            if (!run["p_assisted"].get<bool>()) best = std::max<std::int64_t>(best, run["p_score"].get<int>());
        }
    }
    const Answer board = api_.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}});
    ASSERT_EQ(board.status, 200);
    // One row for all the runs: the board lists a player once, by the best score.
    ASSERT_EQ(board.body.size(), 1u);
    EXPECT_EQ(board.body[0]["score"], best);
}

TEST_F(ReplayTest, ADatabaseFromBeforeReplaysKeepsItsRunsAsUnverified) {
    const std::string token = join("Early Bird", 'e');
    // Takes the two columns away to get the older table, then adds a run to it. Only one player
    // has joined, so selecting from accounts inserts exactly one row.
    backend_.sql("ALTER TABLE runs DROP COLUMN verified, DROP COLUMN ending; "
                 "INSERT INTO runs (run_id, account_id, score, duration_ms, water, assisted, rules, seed) "
                 "SELECT '" + testing::run_id(77) + "', id, 500, 60000, 10, false, 2, 1 FROM accounts");
    // The restart must come before the columns are read: the server puts them back as it starts,
    // and the old run gets false and no ending.
    ASSERT_TRUE(backend_.restart_server()) << backend_.problem();
    EXPECT_EQ(backend_.sql("SELECT verified || ' ' || coalesce(ending, '-') FROM runs"), "false -");
    const json run = played_run(4, 1);
    // The token dates from before the restart, so this also needs the sign-in to outlast it.
    EXPECT_EQ(Api(backend_.port()).post(LEAGUE, run, token).body, true);
    EXPECT_EQ(backend_.sql("SELECT verified || '' FROM runs WHERE run_id = '" + run["p_run_id"].get<std::string>() + "'"),
              "true");
}

// Each mode gets a backend of its own, so the counts and the board start empty both times.
TEST(ReplayOperator, RunsWithoutInputsAreKeptOrRankedOnlyWhenTheOperatorSaysSo) {
    struct Case { const char* mode; bool on_board; };
    for (const Case& c : {Case{"keep", false}, Case{"rank", true}}) {
        SCOPED_TRACE(c.mode);
        Backend backend({"--unverified-runs", c.mode});
        ASSERT_TRUE(backend.ok()) << backend.problem();
        Api api(backend.port());
        const std::string token =
            api.post("/crew/v1/join-named", testing::signup("Old Client", testing::ticket('c'))).body["access_token"];
        json old = played_run(6, 1);
        old.erase("p_inputs");
        EXPECT_EQ(api.post(LEAGUE, old, token).body, true);
        EXPECT_EQ(api.post("/rest/v1/rpc/sv_submit_run", testing::run(2, 40), token).body, true);
        // Still within what the run's length allows.
        EXPECT_EQ(api.post(LEAGUE, with(with(old, "p_run_id", testing::run_id(3)), "p_score", 108000), token).status,
                  400);
        // A run that sends inputs is held to them.
        EXPECT_EQ(api.post(LEAGUE, with(played_run(7, 4), "p_score", 1), token).status, 422);
        // Only the two runs without inputs were stored; the two refused ones left no row. bool_or
        // is false only if neither of them counts as verified.
        EXPECT_EQ(backend.sql("SELECT count(*) || ' ' || bool_or(verified) FROM runs"), "2 false");
        const Answer board = api.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}});
        // Both runs belong to one player, so ranking them gives one row, while keeping them gives
        // none.
        EXPECT_EQ(board.body.size(), c.on_board ? 1u : 0u) << board.body.dump();
    }
}

TEST(ReplayPool, TakesAsManyAsItHasRoomForAndTellsTheRestToComeBack) {
    for (const int queue : {0, 1}) {
        SCOPED_TRACE(queue);
        server::ReplayPool pool(1, queue);
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::atomic<int> ran{0};
        // The count goes up before the task blocks, so the loop below knows that the worker is
        // taken and not merely that the thread has started.
        std::thread holder([&] { pool.run([&] { ++ran, released.wait(); }); });
        while (ran.load() == 0) std::this_thread::yield();
        if (queue == 0) {
            // This call has to return at once: the worker is released only on the next line, so a
            // call that waited for room would hang the test.
            EXPECT_FALSE(pool.run([&] { ++ran; })) << "no room while the one worker is busy";
            release.set_value();
        } else {
            // The one place in the queue waits for the worker, then runs.
            std::thread waiter([&] { EXPECT_TRUE(pool.run([&] { ++ran; })); });
            // Released before the waiter is joined, because the waiter's task cannot run until the
            // worker is free. It is accepted whether it arrives before or after the release.
            release.set_value();
            waiter.join();
        }
        holder.join();
        // Without a queue only the holder's task ran, giving 1, so the refused task was not run
        // later. With one place the waiter's ran too, giving 2.
        EXPECT_EQ(ran.load(), 1 + queue);
        // A refusal is not lasting: once the work is done the pool takes tasks again.
        EXPECT_TRUE(pool.run([&] { ++ran; }));
    }
}

TEST(ReplayFlood, SubmissionsBeyondTheQueueAreToldToComeBackAndTheBoardStillAnswers) {
    Backend backend({"--replay-workers", "1", "--replay-queue", "0"});
    ASSERT_TRUE(backend.ok()) << backend.problem();
    const std::string token = Api(backend.port())
                                  .post("/crew/v1/join-named", testing::signup("Flood Gate", testing::ticket('d')))
                                  .body["access_token"];
    // A 36000-tick run keeps the only worker busy long enough for submissions to overlap. It is
    // played once here and sent under ten ids, so none is a repeat of another.
    const json longest = played_run(3, 1, steady(600));
    std::vector<std::future<Answer>> answers;
    for (int i = 0; i < 10; ++i) {
        // The async policy gives each submission its own thread. Without it the calls could be
        // deferred until get() and go out one by one, never meeting a busy worker.
        answers.push_back(std::async(std::launch::async, [&, i] {
            return Api(backend.port()).post(LEAGUE, with(longest, "p_run_id", testing::run_id(100 + i)), token);
        }));
    }
    // Asked before any answer is collected, so the read competes with the submissions.
    EXPECT_EQ(Api(backend.port()).post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}})
                  .status,
              200);
    int busy = 0;
    for (auto& answer : answers) {
        const Answer a = answer.get();
        if (a.status == 503) {
            ++busy;
            EXPECT_EQ(a.retry_after, "2");
            EXPECT_EQ(a.body.value("error", ""), "replays_busy");
        } else {
            EXPECT_EQ(a.status, 200);
        }
    }
    // How many are turned away depends on timing, so only that some were is checked.
    EXPECT_GT(busy, 0);
}

}  // namespace
}  // namespace solvane

// The server's own defences, behind whatever front it has: bodies it will not read, a
// database that stalls or restarts, rate limits that name the real client, modern TLS only,
// no root, and runs that could not have been played.
#include "server/run_limits.h"
#include "server_api.h"

#include "support/process_stats.h"
#include "support/tls_socket.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace solvane {
namespace {

using testing::Answer;
using testing::Api;
using testing::Backend;
using testing::json;
using testing::run;
using testing::signup;
using testing::ticket;
using testing::proc_status;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class DefencesTest : public testing::BackendFixture {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);  // a refused upload ends with the server closing on us
        BackendFixture::SetUp();
    }
};

TEST_F(DefencesTest, AChunkedBodyIsRefusedBeforeItIsRead) {
    const long before = proc_status(backend_.server_pid(), "VmRSS");
    std::size_t sent = 0;
    const std::string piece(64 * 1024, 'x');
    const auto result = api_.client().Post(
        "/rest/v1/rpc/sv_league_board", {{"apikey", testing::TEST_PUBLISHABLE_KEY}},
        [&](std::size_t, httplib::DataSink& sink) {
            if (sent >= 300u * 1024 * 1024) return sink.done(), true;
            sent += piece.size();
            return sink.write(piece.data(), piece.size());
        },
        "application/json");
    if (result) {
        EXPECT_EQ(result->status, 411);
    }
    EXPECT_LT(sent, 32u * 1024 * 1024) << "the server kept reading";
    EXPECT_LT(proc_status(backend_.server_pid(), "VmHWM") - before, 50 * 1024);
    // The server goes on serving.
    EXPECT_EQ(Api(backend_.port()).post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}})
                  .status,
              200);
}

TEST_F(DefencesTest, RunsAreTakenUpToWhatTheirLengthAllowsAndNoFurther) {
    const std::string token = join("Edge Runner", 'a');
    const auto submit = [&](int n, std::int64_t score, std::int64_t water, int duration_ms, int rules) {
        json body = run(n, 0, false, duration_ms);
        body["p_score"] = score;
        body["p_water"] = water;
        body["p_rules"] = rules;
        body["p_seed"] = n;
        return api_.post("/rest/v1/rpc/sv_league_submit", body, token).status;
    };
    int n = 1;
    for (const int duration : {1, 45000, 600000}) {
        for (const int rules : {2, 3}) {
            SCOPED_TRACE(std::to_string(duration) + " ms, rules " + std::to_string(rules));
            const server::RunLimits limits = server::run_limits(duration, rules == 3);
            EXPECT_EQ(submit(n++, limits.score + 1, 0, duration, rules), 400);
            EXPECT_EQ(submit(n++, 0, limits.water + 1, duration, rules), 400);
            EXPECT_EQ(submit(n++, limits.score, limits.water, duration, rules), 200);
        }
    }
    // The runs once taken: 500 points in 1 ms, and the top score in under 12 minutes.
    EXPECT_EQ(submit(n++, 500, 0, 1, 3), 400);
    EXPECT_EQ(submit(n++, 108000, 0, 716667, 3), 400);
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "6");
}

TEST_F(DefencesTest, AStalledStatementAndAFullPoolAnswer503WithRetryAfter) {
    Backend backend({"--database-connections", "1", "--unverified-runs", "rank"});
    ASSERT_TRUE(backend.ok()) << backend.problem();
    Api api(backend.port());
    const Answer joined = api.post("/crew/v1/join-named", signup("Stall Test", ticket('b')));
    ASSERT_EQ(joined.status, 200);
    const std::string token = joined.body["access_token"];

    // Another client holds the runs table for longer than any statement may wait.
    std::thread locker([&] { backend.sql("BEGIN; LOCK TABLE runs; SELECT pg_sleep(6); COMMIT"); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Answer stalled;
    double stalled_seconds = 0;
    std::thread submitter([&] {
        const auto start = Clock::now();
        stalled = Api(backend.port()).post("/rest/v1/rpc/sv_submit_run", run(1, 10), token);
        stalled_seconds = seconds_since(start);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto start = Clock::now();
    const Answer waiting = api.post("/rest/v1/rpc/sv_my_player_name", json::object(), token);
    const double waited = seconds_since(start);
    submitter.join();
    locker.join();

    EXPECT_EQ(waiting.status, 503);
    EXPECT_EQ(waiting.retry_after, "1");
    EXPECT_LT(waited, 3.5);
    EXPECT_EQ(stalled.status, 503);
    EXPECT_EQ(stalled.retry_after, "1");
    EXPECT_LT(stalled_seconds, 5.0);
    // Nothing stays stuck once the table is free.
    EXPECT_EQ(api.post("/rest/v1/rpc/sv_submit_run", run(2, 10), token).body, true);
}

TEST_F(DefencesTest, ADatabaseRestartMidLoadLosesNoRequest) {
    constexpr int CLIENTS = 6, RUNS = 40;
    std::vector<std::string> tokens;
    for (int c = 0; c < CLIENTS; ++c)
        tokens.push_back(join("Restart " + std::to_string(c), static_cast<char>('a' + c)));
    std::atomic<int> stored{0}, failed{0}, done{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            Api api(backend_.port());
            for (int r = 0; r < RUNS; ++r) {
                const Answer a = api.post("/rest/v1/rpc/sv_submit_run", run(c * 1000 + r, 10), tokens[c]);
                (a.status == 200 && a.body == true ? stored : failed)++;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ++done;
        });
    }
    while (stored < CLIENTS * RUNS / 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(backend_.restart_database());
    const int after_restart = stored;
    for (auto& t : clients) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(stored, CLIENTS * RUNS);
    EXPECT_LT(after_restart, CLIENTS * RUNS) << "the load ended before the restart";
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), std::to_string(CLIENTS * RUNS));
}

TEST_F(DefencesTest, TheServerGivesUpRootOnceListening) {
    if (getuid() != 0) GTEST_SKIP() << "started without root";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::ifstream in("/proc/" + std::to_string(backend_.server_pid()) + "/status");
    std::string line;
    while (std::getline(in, line) && line.rfind("Uid:", 0) != 0) {
    }
    const std::string id = std::to_string(nobody->pw_uid);
    EXPECT_EQ(line, "Uid:\t" + id + "\t" + id + "\t" + id + "\t" + id);
}

TEST_F(DefencesTest, ItsOwnTlsIsVersion12OrLaterWithAeadSuitesOnly) {
    EXPECT_EQ(testing::tls_handshakes(backend_.port()), (std::array<bool, 4>{false, false, true, true}));
}

class TrustedFrontTest : public ::testing::Test {
protected:
    // Three sign-ins a minute per client address.
    static std::vector<std::string> limited(std::vector<std::string> more) {
        more.insert(more.begin(), {"--auth-per-minute", "3"});
        return more;
    }
    static int sign_in(Api& api, const std::string& client) {
        const Answer a = api.post("/auth/v1/token?grant_type=password",
                                  json{{"email", "a@b.org"}, {"password", "whatever1"}}.dump(), {},
                                  testing::TEST_PUBLISHABLE_KEY, {{"X-Real-IP", client}});
        if (a.status == 429) {
            EXPECT_FALSE(a.retry_after.empty());
            EXPECT_LE(std::stoi(a.retry_after), 20);
        }
        return a.status;
    }
};

TEST_F(TrustedFrontTest, OnlyATrustedFrontNamesTheClient) {
    Backend trusting(limited({"--trusted-front", "127.0.0.1"}));
    Backend stranger(limited({"--trusted-front", "127.0.0.9"}));
    ASSERT_TRUE(trusting.ok() && stranger.ok()) << trusting.problem() << stranger.problem();
    Api through_front(trusting.port()), direct(stranger.port());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sign_in(through_front, "203.0.113.7"), 400);
        EXPECT_EQ(sign_in(direct, "203.0.113." + std::to_string(i)), 400);
    }
    EXPECT_EQ(sign_in(through_front, "203.0.113.7"), 429);
    EXPECT_EQ(sign_in(through_front, "203.0.113.8"), 400);  // another player behind the same front
    EXPECT_EQ(sign_in(direct, "203.0.113.200"), 429);        // a header from anyone else changes nothing
}

}  // namespace
}  // namespace solvane

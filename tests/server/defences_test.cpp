// The server's own defences, behind whatever front it has: bodies it will not read, a
// database that stalls or restarts, rate limits that name the real client only when the front
// proves itself, modern TLS only, no root, and runs that could not have been played.
#include "server/config.h"
#include "server/run_limits.h"
#include "server_api.h"

#include "support/process_stats.h"
#include "support/temp_dir.h"
#include "support/tls_socket.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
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
        // SIGPIPE's default action ends the process, so one write to a closed socket would take
        // down the whole test binary. Ignored, it becomes a failed write that the client reports
        // as an error.
        std::signal(SIGPIPE, SIG_IGN);  // a refused upload ends with the server closing on us
        BackendFixture::SetUp();
    }
};

TEST_F(DefencesTest, AChunkedBodyIsRefusedBeforeItIsRead) {
    // The baseline is the memory resident now, read before the upload starts, since the check at
    // the end is on growth and not on an absolute size.
    const long before = proc_status(backend_.server_pid(), "VmRSS");
    std::size_t sent = 0;
    const std::string piece(64 * 1024, 'x');
    const auto result = api_.client().Post(
        "/rest/v1/rpc/sv_league_board", {{"apikey", testing::TEST_PUBLISHABLE_KEY}},
        [&](std::size_t, httplib::DataSink& sink) {
            // A provider without a length makes the client send chunks, so no size is announced up
            // front. At 64 KiB a piece it would take 4800 calls to reach the 300 MiB end; a failed
            // write stops it sooner.
            if (sent >= 300u * 1024 * 1024) return sink.done(), true;
            sent += piece.size();
            return sink.write(piece.data(), piece.size());
        },
        "application/json");
    // When the server closes during the upload, the client may see a broken connection instead of
    // the reply. The status is therefore checked only if one arrived, while the bounds below hold
    // either way.
    if (result) {
        EXPECT_EQ(result->status, 411);
    }
    // This counts what the client handed over, including what still sits in socket buffers, so the
    // bound is far above what the server may have read: 32 MiB is 512 pieces.
    EXPECT_LT(sent, 32u * 1024 * 1024) << "the server kept reading";
    // VmHWM is the peak since the process began, in kB, so a body that was buffered and already
    // freed again would still show here. The growth allowed is 50 MiB.
    EXPECT_LT(proc_status(backend_.server_pid(), "VmHWM") - before, 50 * 1024);
    // The server goes on serving.
    EXPECT_EQ(Api(backend_.port()).post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}})
                  .status,
              200);
}

TEST_F(DefencesTest, RunsAreTakenUpToWhatTheirLengthAllowsAndNoFurther) {
    const std::string token = join("Edge Runner", 'a');
    // Builds an ordinary run and overwrites the fields under test. Each call gets a new n, which
    // is also the seed, so no refusal can come from repeating an earlier seed.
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
            // The limits come from the server's own function, so the loop proves that they are
            // enforced exactly at the edge, not that they are sensible. The two fixed runs after
            // the loop pin that down.
            const server::RunLimits limits = server::run_limits(duration, rules == 3);
            EXPECT_EQ(submit(n++, limits.score + 1, 0, duration, rules), 400);
            EXPECT_EQ(submit(n++, 0, limits.water + 1, duration, rules), 400);
            // Both values sit at their limits at once: the limits are inclusive, and reaching one
            // does not lower the other.
            EXPECT_EQ(submit(n++, limits.score, limits.water, duration, rules), 200);
        }
    }
    // The runs once taken: 500 points in 1 ms, and the top score in under 12 minutes.
    EXPECT_EQ(submit(n++, 500, 0, 1, 3), 400);
    EXPECT_EQ(submit(n++, 108000, 0, 716667, 3), 400);
    // Three durations times two rule sets give six accepted runs; all the refused ones must have
    // left no row.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), "6");
}

TEST_F(DefencesTest, AStalledStatementAndAFullPoolAnswer503WithRetryAfter) {
    // A backend of its own, because the test needs a pool of one connection: a single stalled
    // statement then uses up the whole pool.
    Backend backend({"--database-connections", "1", "--unverified-runs", "rank"});
    ASSERT_TRUE(backend.ok()) << backend.problem();
    Api api(backend.port());
    const Answer joined = api.post("/crew/v1/join-named", signup("Stall Test", ticket('b')));
    ASSERT_EQ(joined.status, 200);
    const std::string token = joined.body["access_token"];

    // Another client holds the runs table for longer than any statement may wait.
    std::thread locker([&] { backend.sql("BEGIN; LOCK TABLE runs; SELECT pg_sleep(6); COMMIT"); });
    // Gives the lock time to be taken first. The submission starts at about 0.5 s and the second
    // request at about 1 s, both well inside the 6 s that the lock is held.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Answer stalled;
    double stalled_seconds = 0;
    // The thread uses its own client, and its results are read only after the join, so neither
    // needs a lock.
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
    // Started at about 0.5 s, an answer within 5 s comes before the lock is released at about 6 s,
    // so it cannot be the release that ended the wait.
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
                // Numbers are unique across clients as long as RUNS stays below 1000: client 2's
                // run 5 is 2005. The row count at the end relies on this.
                const Answer a = api.post("/rest/v1/rpc/sv_submit_run", run(c * 1000 + r, 10), tokens[c]);
                (a.status == 200 && a.body == true ? stored : failed)++;
                // The pauses alone stretch each client's load to at least 40 x 20 ms = 800 ms,
                // which leaves room for the restart to fall inside it.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            ++done;
        });
    }
    while (stored < CLIENTS * RUNS / 4) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Reached once 60 of the 240 runs are stored, so the clients are already submitting when the
    // database goes down.
    EXPECT_TRUE(backend_.restart_database());
    const int after_restart = stored;
    for (auto& t : clients) t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(stored, CLIENTS * RUNS);
    EXPECT_LT(after_restart, CLIENTS * RUNS) << "the load ended before the restart";
    // Compares the rows with the answers: a run acknowledged but lost in the restart would show
    // only here.
    EXPECT_EQ(backend_.sql("SELECT count(*) FROM runs"), std::to_string(CLIENTS * RUNS));
}

TEST_F(DefencesTest, TheServerGivesUpRootOnceListening) {
    if (getuid() != 0) GTEST_SKIP() << "started without root";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    std::ifstream in("/proc/" + std::to_string(backend_.server_pid()) + "/status");
    std::string line;
    // Stops with the matching line still in `line`. If there is none, the comparison below fails.
    while (std::getline(in, line) && line.rfind("Uid:", 0) != 0) {
    }
    const std::string id = std::to_string(nobody->pw_uid);
    // The four fields are the real, effective, saved and filesystem ids. All must have changed,
    // since a saved id of 0 would let the process become root again.
    EXPECT_EQ(line, "Uid:\t" + id + "\t" + id + "\t" + id + "\t" + id);
}

TEST_F(DefencesTest, ItsOwnTlsIsVersion12OrLaterWithAeadSuitesOnly) {
    EXPECT_EQ(testing::tls_handshakes(backend_.port()), (std::array<bool, 4>{false, false, true, true}));
}

// A front proves itself by its address and by the secret of a file only it and the server read.
class TrustedFrontTest : public ::testing::Test {
protected:
    static constexpr const char* SECRET = "4f1ed6a1b23475c05444bd569b34f47618325370a37b72a6557fb9eef8514d93";

    TrustedFrontTest() {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its mode is set. The newline is not part of the secret, which the tests send without it.
        std::ofstream(secret_file_) << SECRET << "\n";
        std::filesystem::permissions(secret_file_, std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write);
    }
    // Three sign-ins a minute per client address.
    std::vector<std::string> limited(const std::string& front) const {
        return {"--auth-per-minute", "3", "--trusted-front", front, "--front-secret-file", secret_file_};
    }
    // The credentials are wrong on purpose: 400 means the attempt got past the rate limit and was
    // judged, 429 that the limit stopped it.
    static int sign_in(Api& api, const std::string& client, const std::string& secret) {
        httplib::Headers headers = {{"X-Real-IP", client}};
        if (!secret.empty()) headers.emplace("X-Solvane-Front", secret);
        const Answer a = api.post("/auth/v1/token?grant_type=password",
                                  json{{"email", "a@b.org"}, {"password", "whatever1"}}.dump(), {},
                                  testing::TEST_PUBLISHABLE_KEY, headers);
        if (a.status == 429) {
            EXPECT_FALSE(a.retry_after.empty());
            // Three a minute is one every 20 s, so no wait should be longer than that.
            EXPECT_LE(std::stoi(a.retry_after), 20);
        }
        return a.status;
    }

    testing::TempDir folder_;
    // Must stay declared after folder_, whose path it is built from; members are initialised in
    // order of declaration.
    std::string secret_file_ = folder_.file("front.secret");
};

TEST_F(TrustedFrontTest, OnlyTheFrontWithItsSecretNamesTheClient) {
    Backend trusting(limited("127.0.0.1"));
    // Trusts an address that the test does not connect from, so even the right secret must not
    // count here.
    Backend elsewhere(limited("127.0.0.9"));
    ASSERT_TRUE(trusting.ok() && elsewhere.ok()) << trusting.problem() << elsewhere.problem();
    Api through_front(trusting.port()), forged(trusting.port()), direct(elsewhere.port());
    // Three rounds use up three separate allowances: the named client's, and the local address's
    // on each of the two backends.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sign_in(through_front, "203.0.113.7", SECRET), 400);
        // Any local process reaches the server's port from the front's address, but without the secret.
        EXPECT_EQ(sign_in(forged, "198.51.100." + std::to_string(i), i == 0 ? "" : "a guessed secret"), 400);
        EXPECT_EQ(sign_in(direct, "203.0.113." + std::to_string(i), SECRET), 400);
    }
    EXPECT_EQ(sign_in(through_front, "203.0.113.7", SECRET), 429);
    EXPECT_EQ(sign_in(through_front, "203.0.113.8", SECRET), 400);  // another player behind the same front
    EXPECT_EQ(sign_in(forged, "198.51.100.200", ""), 429);        // all of them count as the one local address
    EXPECT_EQ(sign_in(direct, "203.0.113.200", SECRET), 429);     // the secret from another address changes nothing
}

TEST(ServerOptions, AFrontIsTrustedOnlyWithASecretNoOneElseCanRead) {
    testing::TempDir folder;
    const auto write = [&](const std::string& name, const std::string& text, std::filesystem::perms mode) {
        std::ofstream(folder.file(name)) << text;
        std::filesystem::permissions(folder.file(name), mode);
        return folder.file(name);
    };
    using std::filesystem::perms;
    const std::string secret(40, 'k');
    const std::string good = write("good", secret + "\n", perms::owner_read | perms::owner_write);
    // Modes 0640 and, below, 0404: one read bit for the group or for others is enough to be
    // refused.
    const std::string shared = write("shared", secret, perms::owner_read | perms::owner_write | perms::group_read);
    const std::string shown = write("shown", secret, perms::owner_read | perms::others_read);
    // Readable by the owner alone, so only its length, 9 characters, can be the reason for
    // refusal.
    const std::string short_one = write("short", "guessable\n", perms::owner_read);
    struct Case { std::vector<std::string> options; const char* error; };
    // An empty error marks the case that must be accepted. Naming Case in the first row gives the
    // list its element type, which the bare braces after it need.
    for (const Case& c : {Case{{"--trusted-front", "127.0.0.1", "--front-secret-file", good}, ""},
                          {{"--trusted-front", "127.0.0.1"}, "--trusted-front and --front-secret-file go together"},
                          {{"--front-secret-file", good}, "--trusted-front and --front-secret-file go together"},
                          {{"--trusted-front", "127.0.0.1", "--front-secret-file", shared}, "chmod 0600"},
                          {{"--trusted-front", "127.0.0.1", "--front-secret-file", shown}, "chmod 0600"},
                          {{"--trusted-front", "127.0.0.1", "--front-secret-file", short_one}, "32 to 254"},
                          {{"--trusted-front", "127.0.0.1", "--front-secret-file", folder.file("none")},
                           "cannot be read"}}) {
        std::vector<std::string> arguments = {"--database", "host=/nowhere", "--publishable-key",
                                              testing::TEST_PUBLISHABLE_KEY};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(arguments.back());
        std::string error;
        const auto config = server::parse_arguments(arguments, error);
        EXPECT_EQ(config.has_value(), std::string(c.error).empty());
        // For the accepted case this holds trivially, as an empty string is found in any text; the
        // check above it does the work there.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (config) {
            // The file holds 41 bytes, 40 and a newline; the newline must be gone, or the secret
            // would not match the header.
            EXPECT_EQ(config->front_secret, secret);
        }
    }
}

}  // namespace
}  // namespace solvane

// The backend as scripts/backend.sh starts it for more than one machine's load: three
// solvane-server instances behind the front, a PostgreSQL primary and a streaming replica.
// Runs are submitted and boards read without pause while an instance is killed (and started
// again by the script), the replica is stopped and started, and the primary is restarted;
// the clients retry what failed with the same run id, as the game does. Then every run that
// was acknowledged must be stored exactly once, and nothing else.
#include "server/ranks.h"
#include "support/backend.h"
#include "server_api.h"
#include "support/front.h"
#include "support/temp_dir.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>

namespace solvane {
namespace {

using nlohmann::json;
using testing::Front;
using Clock = std::chrono::steady_clock;

constexpr int CLIENTS = 8;
constexpr int PRIMARY_PORT = 5432, REPLICA_PORT = 5433;  // socket names in the script's folder

class ReplicatedFrontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::signal(SIGPIPE, SIG_IGN);
        front_ = std::make_unique<Front>(
            std::vector<std::string>{"SOLVANE_FRONT_RATE=1000000", "SOLVANE_FRONT_SIGNINS=600000",
                                     "SOLVANE_FRONT_CONNECTIONS=10000",
                                     // The runs here are made up: taken as an older client's, unverified.
                                     "SOLVANE_SERVER_OPTIONS=--fast-hash --unverified-runs rank"},
            std::vector<std::string>{"--instances", "3", "--replica"});
        ASSERT_TRUE(front_->ok()) << front_->problem();
    }

    std::unique_ptr<httplib::SSLClient> client() const {
        auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", front_->port());
        c->set_ca_cert_path(front_->ca_file().c_str());
        c->enable_server_certificate_verification(true);
        c->set_read_timeout(20, 0);
        return c;
    }
    httplib::Headers headers(const std::string& token = {}) const {
        httplib::Headers h = {{"apikey", front_->publishable_key()}};
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        return h;
    }

    // Unaligned output of a statement on one of the two databases.
    std::string sql(int port, const std::string& statement) const {
        const std::string command = testing::postgres_tool("psql") + " -X -A -t -q -d 'host=" + front_->folder() +
                                    " port=" + std::to_string(port) + " dbname=postgres user=postgres' -c \"" +
                                    statement + "\" 2>&1";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, got);
            pclose(pipe);
        }
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // pg_ctl on the primary's ("data") or the replica's ("replica") cluster.
    bool pg_ctl(const std::string& cluster, const std::string& action) const {
        const std::string command = std::string(getuid() == 0 ? "runuser -u postgres -- " : "") +
                                    testing::postgres_tool("pg_ctl") + " -D " + front_->folder() + "/" + cluster +
                                    " -l " + front_->folder() + "/" + cluster + ".log -m fast -w -s " + action +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

    std::unique_ptr<Front> front_;
};

// What one client saw.
struct Tally {
    std::vector<std::string> acknowledged;
    int retries = 0, busy = 0, busy_without_hint = 0, refused = 0, failed_reads = 0, reads = 0;
};

TEST_F(ReplicatedFrontTest, NoAcknowledgedRunIsLostOrStoredTwiceThroughAKillAReplicaBounceAndAPrimaryRestart) {
    std::vector<std::string> tokens;
    for (int c = 0; c < CLIENTS; ++c) {
        char ticket[33];
        std::snprintf(ticket, sizeof ticket, "%032x", c + 1);
        const json body = {{"password", "replicated load"}, {"adult_confirmed", true},
                           {"player_name", "Loader " + std::string(1, static_cast<char>('a' + c))}, {"ticket", ticket}};
        const auto r = client()->Post("/crew/v1/join-named", headers(), body.dump(), "application/json");
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
        tokens.push_back(json::parse(r->body).value("access_token", ""));
    }

    std::atomic<bool> stop{false};
    std::vector<Tally> tallies(CLIENTS);
    std::vector<std::thread> clients;
    for (int c = 0; c < CLIENTS; ++c) {
        clients.emplace_back([&, c] {
            auto http = client();
            Tally& tally = tallies[c];
            for (int n = 0; !stop; ++n) {
                char id[33];
                std::snprintf(id, sizeof id, "%016x%016x", c, n);
                const json run = {{"p_run_id", id}, {"p_score", 100 + (c * 7919 + n * 104729) % 9000},
                                  {"p_duration_ms", 600000}, {"p_water", 12}, {"p_assisted", n % 3 == 0},
                                  {"p_rules", 2}, {"p_seed", n}};
                // Sent until the server says it has it; the game keeps a run pending just so.
                const auto give_up = Clock::now() + std::chrono::seconds(40);
                for (;;) {
                    const auto r = http->Post("/rest/v1/rpc/sv_league_submit", headers(tokens[c]), run.dump(),
                                              "application/json");
                    if (r && r->status == 200 && r->body == "true") {
                        tally.acknowledged.push_back(id);
                        break;
                    }
                    const int status = r ? r->status : 0;
                    if (status != 0 && status < 500) ++tally.refused;
                    if (status == 503) ++tally.busy;
                    if (status == 503 && !r->has_header("Retry-After")) ++tally.busy_without_hint;
                    if ((status != 0 && status < 500) || Clock::now() > give_up) break;
                    ++tally.retries;
                    std::this_thread::sleep_for(std::chrono::milliseconds(status == 503 ? 500 : 100));
                }
                if (n % 2 == 0) {
                    ++tally.reads;
                    const auto board = http->Post("/rest/v1/rpc/sv_league_board", headers(),
                                                  R"({"p_assisted":false,"p_rules":0})", "application/json");
                    if (!board || board->status != 200) ++tally.failed_reads;
                }
            }
        });
    }

    const auto pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    pause(1500);
    // An instance dies mid-load; the script starts it again.
    const pid_t killed = front_->server(2);
    ASSERT_GT(killed, 0);
    kill(killed, SIGKILL);
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while ((front_->server(2) == killed || front_->server(2) <= 0) && Clock::now() < deadline) pause(50);
    EXPECT_NE(front_->server(2), killed) << "the killed instance was not started again";
    pause(1500);
    // The replica goes away for a while: the boards are read from the primary meanwhile.
    EXPECT_TRUE(pg_ctl("replica", "stop"));
    pause(1500);
    EXPECT_TRUE(pg_ctl("replica", "start"));
    pause(1500);
    // The primary is away for longer than a server waits for it: submissions are answered 503
    // and sent again, while the boards are still read from the replica.
    EXPECT_TRUE(pg_ctl("data", "stop"));
    pause(5500);
    EXPECT_TRUE(pg_ctl("data", "start"));
    pause(2000);
    stop = true;
    for (std::thread& t : clients) t.join();

    Tally all;
    for (const Tally& t : tallies) {
        all.acknowledged.insert(all.acknowledged.end(), t.acknowledged.begin(), t.acknowledged.end());
        all.retries += t.retries;
        all.busy += t.busy;
        all.busy_without_hint += t.busy_without_hint;
        all.refused += t.refused;
        all.failed_reads += t.failed_reads;
        all.reads += t.reads;
    }
    std::sort(all.acknowledged.begin(), all.acknowledged.end());
    ASSERT_GT(all.acknowledged.size(), 100u);
    EXPECT_GT(all.retries, 0) << "no fault reached a client";
    EXPECT_EQ(all.refused, 0);
    EXPECT_GT(all.busy, 0) << "no submission met the primary away";
    EXPECT_EQ(all.busy_without_hint, 0);
    EXPECT_EQ(all.failed_reads, 0) << "of " << all.reads << " board reads";

    // Every acknowledged run once, and no other.
    std::string expected;
    for (const std::string& id : all.acknowledged) expected += (expected.empty() ? "" : ",") + id;
    EXPECT_EQ(sql(PRIMARY_PORT, "SELECT string_agg(run_id, ',' ORDER BY run_id) FROM runs"), expected);
    EXPECT_EQ(sql(PRIMARY_PORT, "SELECT count(*) FROM bests b WHERE score <> (SELECT max(score) FROM runs r "
                                "WHERE r.account_id = b.account_id AND r.assisted = b.assisted)"),
              "0");
    EXPECT_EQ(sql(PRIMARY_PORT, "SELECT count(*) FROM bests b WHERE " + server::position_sql("b.assisted", "b.score") +
                                    " <> 1 + (SELECT count(*) FROM bests o WHERE o.assisted = b.assisted AND o.score > b.score)"),
              "0");
    std::cout << all.acknowledged.size() << " runs acknowledged after " << all.retries << " retries (" << all.busy
              << " answered 503); " << all.reads
              << " board reads\n";
    // The boards were read from the replica (the last statement of its sessions), and it has
    // caught up with every run.
    EXPECT_NE(sql(REPLICA_PORT, "SELECT count(*) FROM pg_stat_activity WHERE query LIKE '%player_name, b.score%'"), "0");
    const std::string stored = std::to_string(all.acknowledged.size());
    const auto caught_up_by = Clock::now() + std::chrono::seconds(20);
    while (sql(REPLICA_PORT, "SELECT count(*) FROM runs") != stored && Clock::now() < caught_up_by) pause(100);
    EXPECT_EQ(sql(REPLICA_PORT, "SELECT count(*) FROM runs"), stored);
}

// One player on the three instances, a first best that the replica has replayed, and the
// replica's replay paused while a better one is stored.
class ReplicaLagTest : public ReplicatedFrontTest {
protected:
    void SetUp() override {
        ReplicatedFrontTest::SetUp();
        if (HasFatalFailure()) return;
        const json joining = {{"password", "replicated load"}, {"adult_confirmed", true}, {"player_name", "Ravu"},
                              {"ticket", std::string(32, 'a')}};
        const auto joined = client()->Post("/crew/v1/join-named", headers(), joining.dump(), "application/json");
        ASSERT_TRUE(joined && joined->status == 200) << (joined ? joined->body : "no reply");
        token_ = json::parse(joined->body).value("access_token", "");
        ASSERT_TRUE(submit(1, 700));
        ASSERT_TRUE(wait_for([&] { return sql(REPLICA_PORT, "SELECT count(*) FROM runs") == "1"; }));
        ASSERT_EQ(sql(REPLICA_PORT, "SELECT pg_wal_replay_pause()"), "");
        ASSERT_TRUE(submit(2, 900));
    }

    bool submit(int n, int score) const {
        const json run = {{"p_run_id", testing::run_id(n)}, {"p_score", score}, {"p_duration_ms", 600000},
                          {"p_water", 12}, {"p_assisted", false}};
        const auto r = client()->Post("/rest/v1/rpc/sv_submit_run", headers(token_), run.dump(), "application/json");
        return r && r->status == 200 && r->body == "true";
    }
    // The board's rows, or null when the read failed.
    json board() const {
        const auto r = client()->Post("/rest/v1/rpc/sv_league_board", headers(), R"({"p_assisted":false,"p_rules":0})",
                                      "application/json");
        return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
    }
    // What the three instances have said.
    std::string said() const {
        std::string all;
        for (int i = 1; i <= 3; ++i) {
            std::ifstream out(front_->folder() + "/server-" + std::to_string(i) + ".out");
            all += std::string(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
        }
        return all;
    }
    // True once `done` has held: asked again, a read through the front may meet another instance.
    static bool wait_for(const std::function<bool()>& done) {
        const auto deadline = Clock::now() + std::chrono::seconds(15);
        for (;;) {
            if (done()) return true;
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // The front takes the three instances in turn, so three reads in a row ask each of them.
    bool every_instance_reads(const json& rows) const {
        for (int read = 0; read < 3; ++read)
            if (board() != rows) return false;
        return true;
    }

    const json best_900_ = json::parse(R"([{"alias":"Ravu","score":900,"position":1}])");
    std::string token_;
};

// A board read may miss a run only while the replica is less than the lag bound behind: with
// its replay paused, a new best reaches the board from the primary, and once the replica has
// replayed it again the servers read from it again.
TEST_F(ReplicaLagTest, ABoardReadMissesARunOnlyWhileTheReplicaIsWithinTheLagBound) {
    EXPECT_TRUE(wait_for([&] { return board() == best_900_; }));
    EXPECT_EQ(sql(REPLICA_PORT, "SELECT max(score) FROM bests"), "700") << "the replica replayed while paused";
    // A read the paused replica cancelled also goes to the primary, so the line may come later.
    EXPECT_TRUE(wait_for([&] { return said().find("the replica is more than 1 s behind") != std::string::npos; }))
        << said();

    ASSERT_EQ(sql(REPLICA_PORT, "SELECT pg_wal_replay_resume()"), "");
    EXPECT_TRUE(wait_for([&] {
        const std::string text = said();
        const std::size_t behind = text.rfind("the replica is more than 1 s behind");
        return behind != std::string::npos && text.find("the replica has caught up", behind) != std::string::npos;
    })) << said();
}

// A replica that fell behind is still read when the primary goes away: what it has is the best
// copy there is, and once it has replayed what the primary last wrote it is as current as any.
TEST_F(ReplicaLagTest, WithThePrimaryAwayABoardIsReadFromTheReplicaThatFellBehind) {
    ASSERT_TRUE(wait_for([&] { return every_instance_reads(best_900_); }));  // from the primary by now
    ASSERT_TRUE(pg_ctl("data", "stop"));
    ASSERT_EQ(sql(REPLICA_PORT, "SELECT pg_wal_replay_resume()"), "");
    std::string failures;
    json last;
    for (int read = 0; read < 6; ++read) {
        const auto r = client()->Post("/rest/v1/rpc/sv_league_board", headers(), R"({"p_assisted":false,"p_rules":0})",
                                      "application/json");
        if (!r || r->status != 200) failures += (r ? std::to_string(r->status) + " " + r->body : "no reply") + "; ";
        last = r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
    }
    EXPECT_EQ(failures, "");
    EXPECT_EQ(last, best_900_);
    EXPECT_TRUE(pg_ctl("data", "start"));
}

// A replica that cannot be reached when the server starts keeps nothing from working: the
// boards and challenges are read from the primary.
TEST(ReplicaAway, BoardsAreReadFromThePrimaryWhenTheReplicaIsAwayFromTheStart) {
    testing::TempDir nowhere;
    testing::Backend backend({"--unverified-runs", "rank", "--replica-database",
                              "host=" + nowhere.path() + " port=5433 dbname=postgres user=postgres"});
    ASSERT_TRUE(backend.ok()) << backend.problem();
    testing::Api api(backend.port());
    const testing::Answer joined = api.post("/crew/v1/join-named", testing::signup("Ravu", testing::ticket('a')));
    ASSERT_EQ(joined.status, 200);
    ASSERT_EQ(api.post("/rest/v1/rpc/sv_submit_run", testing::run(1, 700), joined.body.value("access_token", "")).status,
              200);
    for (int read = 0; read < 3; ++read) {
        const testing::Answer board =
            api.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", false}, {"p_rules", 0}});
        EXPECT_EQ(board.status, 200);
        EXPECT_EQ(board.body, json::parse(R"([{"alias":"Ravu","score":700,"position":1}])"));
        const testing::Answer challenge =
            api.post("/rest/v1/rpc/sv_challenge_rank", json{{"p_alias", "Ravu"}, {"p_assisted", false}, {"p_rules", 0}});
        EXPECT_EQ(challenge.body, json::parse(R"([{"position":1,"score":700}])"));
    }
}

}  // namespace
}  // namespace solvane

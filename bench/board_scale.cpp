// The boards at scale, through the front of scripts/backend.sh: a database seeded with many
// players (SOLVANE_BENCH_PLAYERS, default 20,000 so that a smoke run stays short; the figures
// in the README are for 1,000,000), then 32 clients at once reading the board, their own
// positions and challenges, and submitting runs, on one instance and on three with a replica.
// Reports p50 and p99 per call as the client saw them and as the front did, and calls a second. The board statements alone, on the database
// without HTTP, beside the plain count of every better player that positions once were and the
// challenge compiled to machine code as it once was.
#include "board_seed.h"
#include "load_calls.h"
#include "server/board_queries.h"
#include "server/database.h"
#include "server/player_names.h"
#include "support/backend.h"
#include "support/front.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

namespace solvane {
namespace {

using nlohmann::json;
using load::call;
using load::Target;
using Clock = std::chrono::steady_clock;

constexpr int CLIENTS = 32;
constexpr int CALLS_PER_CLIENT = 60;

std::int64_t players() {
    const char* asked = std::getenv("SOLVANE_BENCH_PLAYERS");
    return asked ? std::max<std::int64_t>(1000, std::atoll(asked)) : 20000;
}

std::string database(const testing::Front& front, int port) {
    return "host=" + front.folder() + " port=" + std::to_string(port) + " dbname=postgres user=postgres";
}

std::string count_of(const std::string& conninfo, const std::string& sql) {
    std::string error;
    server::Database db(conninfo, 1, error);
    const server::QueryResult r = error.empty() ? db.run(sql) : server::QueryResult{};
    return r.ok && r.rows.size() == 1 && r.rows[0][0] ? *r.rows[0][0] : std::string();
}

// Sends `CALLS_PER_CLIENT` calls for each of `clients` clients at once, each client's one after
// another; the latencies in ms.
std::vector<double> measure(CurlHttp& http, int clients, const std::function<HttpRequest(int client, int n)>& request,
                            int& failures, double& seconds) {
    std::vector<double> ms;
    std::vector<int> sent(clients, 0);
    int finished = 0;
    std::function<void(int)> next = [&](int c) {
        if (sent[c] == CALLS_PER_CLIENT) return void(++finished);
        const auto at = Clock::now();
        http.send(request(c, sent[c]++), [&, c, at](HttpReply reply) {
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at).count());
            if (reply.status != 200) ++failures;
            next(c);
        });
    };
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) next(c);
    load::pump_until(http, [&] { return finished == clients; });
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(ms.begin(), ms.end());
    return ms;
}

// The times the front logged for calls to `path` after `offset`, which moves on past them, in ms
// and in order. Taken from the front's side, they leave out the waits of this one-threaded
// client: a stall of its thread on a loaded machine holds up every call in flight at once.
std::vector<double> front_times(const std::string& log, std::streamoff& offset, const std::string& path) {
    // The front writes its line as it finishes the reply, a moment after the client has it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(log);
    in.seekg(offset);
    std::vector<double> ms;
    std::string called, status, at_front, at_server;
    while (in >> called >> status >> at_front >> at_server)
        if (called == path) ms.push_back(std::atof(at_front.c_str()) * 1000.0);
    in.clear();
    in.seekg(0, std::ios::end);
    offset = in.tellg();
    std::sort(ms.begin(), ms.end());
    return ms;
}

void BM_BoardsAtScale(benchmark::State& state) {
    const int instances = static_cast<int>(state.range(0));
    std::vector<std::string> options = {"--instances", std::to_string(instances)};
    if (instances > 1) options.push_back("--replica");
    // The runs submitted here are made up for their scores: taken as an older client's, unverified.
    testing::TempDir timing;
    testing::Front front({"SOLVANE_FRONT_RATE=1000000", "SOLVANE_FRONT_SIGNINS=600000",
                          "SOLVANE_FRONT_CONNECTIONS=10000", "SOLVANE_SERVER_OPTIONS=--fast-hash --unverified-runs rank",
                          "SOLVANE_FRONT_TIMING_LOG=" + timing.file("front.log")},
                         options);
    if (!front.ok()) return state.SkipWithError(front.problem().c_str());
    std::string error;
    if (!board_seed::seed_players(database(front, 5432), {players(), 7}, error))
        return state.SkipWithError(error.c_str());
    if (instances > 1) {
        // The boards are read from the replica: wait until it holds the seeded players.
        const std::string seeded = count_of(database(front, 5432), "SELECT count(*) FROM bests");
        const auto deadline = Clock::now() + std::chrono::seconds(300);
        while (count_of(database(front, 5433), "SELECT count(*) FROM bests") != seeded && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const Target target{front.origin(), front.publishable_key(), front.ca_file()};
    CurlHttp http(target.ca_file);

    // The clients join and each post a best from the middle of the spread, so that their own
    // positions stand among the seeded players.
    std::mt19937_64 random(11);
    std::lognormal_distribution<double> spread(std::log(1800.0), 1.0);
    std::vector<std::string> tokens(CLIENTS);
    int done = 0;
    for (int c = 0; c < CLIENTS; ++c) {
        char ticket[33];
        std::snprintf(ticket, sizeof ticket, "%032x", c + 1);
        http.send(call(target, "/crew/v1/join-named",
                       {{"password", "bench password"}, {"adult_confirmed", true},
                        {"player_name", "Bench " + std::to_string(c)}, {"ticket", ticket}}),
                  [&, c](HttpReply reply) {
                      const json session = json::parse(reply.body, nullptr, false);
                      if (reply.status == 200 && session.is_object()) tokens[c] = session.value("access_token", "");
                      ++done;
                  });
    }
    load::pump_until(http, [&] { return done == CLIENTS; });
    if (std::count(tokens.begin(), tokens.end(), std::string()) > 0)
        return state.SkipWithError("a client could not join");
    int submitted = 0;  // every submission a new run
    const auto submission = [&](int c, int n) {
        char id[33];
        std::snprintf(id, sizeof id, "%016x%016x", c, submitted++);
        const auto score = static_cast<std::int64_t>(std::min(spread(random), 30000.0));
        return call(target, "/rest/v1/rpc/sv_league_submit",
                    {{"p_run_id", id}, {"p_score", score}, {"p_duration_ms", 3000000}, {"p_water", 12},
                     {"p_assisted", n % 4 == 0}, {"p_rules", 2}, {"p_seed", n}},
                    tokens[c]);
    };
    const std::int64_t seeded = players();
    struct Kind { const char* name; const char* path; std::function<HttpRequest(int, int)> request; };
    const std::vector<Kind> kinds = {
        {"board", "/rest/v1/rpc/sv_league_board", [&](int, int n) {
             return call(target, "/rest/v1/rpc/sv_league_board", {{"p_assisted", n % 2 == 1}, {"p_rules", 0}});
         }},
        {"own", "/rest/v1/rpc/sv_league_mine", [&](int c, int) { return call(target, "/rest/v1/rpc/sv_league_mine", {{"p_rules", 0}}, tokens[c]); }},
        {"challenge", "/rest/v1/rpc/sv_challenge_rank", [&](int, int) {
             std::string name;
             while (name.empty()) name = board_seed::seeded_name(static_cast<std::int64_t>(random() % seeded));
             return call(target, "/rest/v1/rpc/sv_challenge_rank",
                         {{"p_alias", name}, {"p_assisted", false}, {"p_rules", 0}});
         }},
        {"submit", "/rest/v1/rpc/sv_league_submit", submission},
    };
    int failures = 0;
    for (int c = 0; c < CLIENTS; ++c) http.send(submission(c, 0), [&](HttpReply reply) { failures += reply.status != 200; });
    load::pump_until(http, [&] { return http.in_flight() == 0; });
    std::streamoff logged = 0;
    for (auto _ : state) {
        for (const Kind& kind : kinds) {
            const std::string name = kind.name;
            double seconds = 0;
            const std::vector<double> ms = measure(http, CLIENTS, kind.request, failures, seconds);
            state.counters[name + "_p50_ms"] = ms[ms.size() / 2];
            state.counters[name + "_p99_ms"] = ms[ms.size() * 99 / 100];
            state.counters[name + "_per_s"] = static_cast<double>(ms.size()) / seconds;
            const std::vector<double> at_front = front_times(timing.file("front.log"), logged, kind.path);
            if (!at_front.empty()) {
                state.counters[name + "_front_p50_ms"] = at_front[at_front.size() / 2];
                state.counters[name + "_front_p99_ms"] = at_front[at_front.size() * 99 / 100];
            }
            // The same with a quarter of the clients: the latency with room to spare, not at the most calls a second.
            const std::vector<double> light = measure(http, CLIENTS / 4, kind.request, failures, seconds);
            state.counters[name + "_p99_ms_quarter_load"] = light[light.size() * 99 / 100];
            front_times(timing.file("front.log"), logged, kind.path);
        }
    }
    state.counters["players"] = static_cast<double>(seeded);
    state.counters["failures"] = failures;
    if (failures > 0) state.SkipWithError("some calls failed");
}

using Values = std::vector<std::optional<std::string>>;

// p50 and p99 of a statement run once with each of `values`, in ms.
void time_statement(benchmark::State& state, server::Database& db, const std::string& name, const std::string& sql,
                    const std::vector<Values>& values) {
    std::vector<double> ms;
    for (const Values& value : values) {
        const auto at = Clock::now();
        if (!db.run(sql, value).ok) return state.SkipWithError(("the statement failed: " + name).c_str());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at).count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters[name + "_p50_ms"] = ms[ms.size() / 2];
    state.counters[name + "_p99_ms"] = ms[ms.size() * 99 / 100];
}

void BM_BoardStatements(benchmark::State& state) {
    testing::Backend backend;
    if (!backend.ok()) return state.SkipWithError(backend.problem().c_str());
    std::string error;
    if (!board_seed::seed_players(backend.database(), {players(), 7}, error)) return state.SkipWithError(error.c_str());
    server::Database db(backend.database(), 1, error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    // The same session as the server's, but for compiling statements as the database does unless told not to.
    server::Database compiling(backend.database(), 1, error);
    if (!error.empty() || !compiling.run("SET jit = on").ok) return state.SkipWithError("no second session");
    const server::QueryResult sample = db.run("SELECT account_id::text, score::text FROM bests WHERE NOT assisted "
                                              "ORDER BY md5(account_id::text) LIMIT 1000");
    if (!sample.ok || sample.rows.empty()) return state.SkipWithError("no players to sample");
    std::vector<Values> accounts, scores, challenges;
    std::mt19937_64 random(3);
    for (const auto& row : sample.rows) {
        accounts.push_back({row[0]});
        scores.push_back({row[1]});
        std::string name;
        while (name.empty()) name = board_seed::seeded_name(static_cast<std::int64_t>(random() % players()));
        challenges.push_back({server::folded_name(name), name, "false"});
    }
    for (auto _ : state) {
        time_statement(state, db, "own", server::own_bests_sql(), accounts);
        time_statement(state, db, "board", server::board_page_sql(), std::vector<Values>(200, {"false"}));
        time_statement(state, db, "challenge", server::challenge_sql(), challenges);
        time_statement(state, compiling, "challenge_compiled", server::challenge_sql(), challenges);
        time_statement(state, db, "linear_count",
                       "SELECT count(*) + 1 FROM bests WHERE NOT assisted AND score > $1::int", scores);
    }
    const auto megabytes = [&](const char* table) {
        const server::QueryResult r = db.run(std::string("SELECT pg_total_relation_size('") + table + "')");
        return r.ok && r.rows.size() == 1 && r.rows[0][0] ? std::stod(*r.rows[0][0]) / 1e6 : 0.0;
    };
    state.counters["bests_mb"] = megabytes("bests");
    state.counters["rank_counts_mb"] = megabytes("rank_scores") + megabytes("rank_bands");
    state.counters["accounts_mb"] = megabytes("accounts");
    state.counters["runs_mb"] = megabytes("runs");
    state.counters["players"] = static_cast<double>(players());
}

BENCHMARK(BM_BoardStatements)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardsAtScale)->ArgName("instances")->Arg(1)->Arg(3)->Iterations(1)->UseRealTime()->Unit(
    benchmark::kMillisecond);

}  // namespace
}  // namespace solvane

// A bounded load run on loopback, against solvane-server itself and through the front that
// scripts/backend.sh puts before it: 64 clients at once, each submitting a fixed number of
// runs and reading boards, over our own HTTPS client on libcurl multi. The runs are played
// through the game's session (3 minutes each), so the server replays every one. Reports
// submissions and board reads per second and the p50 and p99 latency of a submission; checks
// that every call succeeded and, where the database is at hand, that every run was stored
// exactly once.
#include "support/played_run.h"

#include "load_calls.h"
#include "support/backend.h"
#include "support/front.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace solvane {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
using load::call;
using load::pump_until;
using load::Target;

constexpr int CLIENTS = 64;
constexpr int SUBMITS_PER_CLIENT = 40;
constexpr int READS_PER_CLIENT = 160;
constexpr int PLAYED_RUNS = 8;
// Replays at once, and submissions that may wait for one: room for every client.
const std::vector<std::string> REPLAY_ROOM = {"--replay-workers", "8", "--replay-queue", "80"};

// Runs of three minutes on different seeds, with a rewind and without, as the game submits them.
std::vector<json> played_runs() {
    std::vector<json> runs;
    testing::RunStyle style;
    style.max_ticks = 180 * 60;
    for (int seed = 1; seed <= PLAYED_RUNS; ++seed) {
        style.rest_every = seed % 2 ? style.max_ticks + 1 : 3000;
        runs.push_back(testing::played_run(seed, seed, style));
    }
    return runs;
}

std::string run_id(int client, int n) {
    char text[33];
    std::snprintf(text, sizeof text, "%016x%016x", client, n);
    return text;
}

struct LoadClient {
    std::string token;
    int submits = 0, reads = 0;
};

// The load itself; false with the state's error set when any call failed.
bool run_load(benchmark::State& state, const Target& target) {
    CurlHttp http(target.ca_file);

    std::vector<LoadClient> clients(CLIENTS);
    int joined = 0;
    for (int c = 0; c < CLIENTS; ++c) {
        char ticket[33];
        std::snprintf(ticket, sizeof ticket, "%032x", c + 1);
        const json body = {{"password", "load test password"}, {"adult_confirmed", true},
                           {"player_name", "Runner " + std::to_string(c)}, {"ticket", ticket}};
        http.send(call(target, "/crew/v1/join-named", body), [&, c](HttpReply reply) {
            const json session = json::parse(reply.body, nullptr, false);
            if (reply.status == 200 && session.is_object()) clients[c].token = session.value("access_token", "");
            ++joined;
        });
    }
    pump_until(http, [&] { return joined == CLIENTS; });
    for (const LoadClient& c : clients)
        if (c.token.empty()) return state.SkipWithError("a load client could not sign up"), false;

    const std::vector<json> runs = played_runs();
    std::vector<double> submit_ms;
    int failures = 0, finished = 0;
    double submit_seconds = 0, read_seconds = 0;
    for (auto _ : state) {
        // Phase one: every client submits its runs, one after another.
        const auto submit_start = Clock::now();
        std::function<void(int)> submit_next = [&](int c) {
            LoadClient& client = clients[c];
            if (client.submits == SUBMITS_PER_CLIENT) return void(++finished);
            const int n = client.submits++;
            json body = runs[(c + n) % runs.size()];
            body["p_run_id"] = run_id(c, n);
            const auto sent = Clock::now();
            http.send(call(target, "/rest/v1/rpc/sv_league_submit", body, client.token),
                      [&, c, sent](HttpReply reply) {
                          submit_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
                          if (reply.status != 200 || reply.body != "true") ++failures;
                          submit_next(c);
                      });
        };
        for (int c = 0; c < CLIENTS; ++c) submit_next(c);
        pump_until(http, [&] { return finished == CLIENTS; });
        submit_seconds = std::chrono::duration<double>(Clock::now() - submit_start).count();

        // Phase two: every client reads boards, alternating the tabs.
        finished = 0;
        const auto read_start = Clock::now();
        std::function<void(int)> read_next = [&](int c) {
            LoadClient& client = clients[c];
            if (client.reads == READS_PER_CLIENT) return void(++finished);
            const bool assisted = client.reads++ % 2 == 1;
            http.send(call(target, "/rest/v1/rpc/sv_league_board", {{"p_assisted", assisted}, {"p_rules", 0}}),
                      [&, c](HttpReply reply) {
                          if (reply.status != 200) ++failures;
                          read_next(c);
                      });
        };
        for (int c = 0; c < CLIENTS; ++c) read_next(c);
        pump_until(http, [&] { return finished == CLIENTS; });
        read_seconds = std::chrono::duration<double>(Clock::now() - read_start).count();
    }

    std::sort(submit_ms.begin(), submit_ms.end());
    const double total_submits = CLIENTS * SUBMITS_PER_CLIENT, total_reads = CLIENTS * READS_PER_CLIENT;
    state.counters["submits_per_s"] = total_submits / submit_seconds;
    state.counters["submit_p50_ms"] = submit_ms.empty() ? 0 : submit_ms[submit_ms.size() / 2];
    state.counters["submit_p99_ms"] = submit_ms.empty() ? 0 : submit_ms[submit_ms.size() * 99 / 100];
    state.counters["board_reads_per_s"] = total_reads / read_seconds;
    state.counters["failures"] = failures;
    if (failures > 0) return state.SkipWithError("some calls failed"), false;
    return true;
}

void BM_OnlineLoad(benchmark::State& state) {
    std::vector<std::string> options = {"--threads", "96", "--database-connections", "24", "--auth-per-minute",
                                        "100000", "--calls-per-minute", "100000000"};
    options.insert(options.end(), REPLAY_ROOM.begin(), REPLAY_ROOM.end());
    testing::Backend backend(options);
    if (!backend.ok()) return state.SkipWithError(backend.problem().c_str());
    if (!run_load(state, {backend.origin(), testing::TEST_PUBLISHABLE_KEY, testing::test_certificate().certificate}))
        return;
    const std::string stored = backend.sql("SELECT count(*) || ' ' || count(DISTINCT run_id) FROM runs");
    const std::string expected = std::to_string(CLIENTS * SUBMITS_PER_CLIENT);
    if (stored != expected + " " + expected) state.SkipWithError(("runs stored: " + stored).c_str());
}

// Every client from one address here, so the per-address limits are lifted for the run.
void BM_OnlineLoadThroughFront(benchmark::State& state) {
    testing::Front front({"SOLVANE_FRONT_RATE=1000000", "SOLVANE_FRONT_SIGNINS=600000",
                          "SOLVANE_FRONT_CONNECTIONS=10000",
                          "SOLVANE_SERVER_OPTIONS=--fast-hash --replay-workers 8 --replay-queue 80"});
    if (!front.ok()) return state.SkipWithError(front.problem().c_str());
    run_load(state, {front.origin(), front.publishable_key(), front.ca_file()});
}

BENCHMARK(BM_OnlineLoad)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineLoadThroughFront)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace solvane

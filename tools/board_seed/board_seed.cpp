/*
 * Fills a database with made-up players inside one transaction. After the tables are made,
 * seed_players works in batches: it draws a batch of players in memory, then sends their accounts,
 * bests and runs through one Copy after another, accounts first because the other rows carry their
 * ids. A single random engine feeds the ids, scores, times and run seeds, so adding or moving a
 * draw changes everything drawn after it. The rank tables are counted once, after the last batch,
 * just before the commit.
 */
#include "board_seed.h"

#include "server/database.h"
#include "server/player_names.h"
#include "server/ranks.h"
#include "server/run_limits.h"
#include "server/schema.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>

namespace solvane::board_seed {
namespace {

// The spread of bests: half the players under about 1,800 points, one in a hundred past 18,000.
constexpr double MEDIAN_SCORE = 1800, SCORE_SPREAD = 1.0;
constexpr double ASSISTED_SHARE = 0.3, UNNAMED_SHARE = 0.15;
constexpr int DAYS_OF_PLAY = 90;
// Counts players, not rows: a player may have two bests, so the bests and runs of a batch can
// reach 100,000 rows each. It also bounds what is held in memory at once.
constexpr std::int64_t ROWS_PER_COPY = 50000;
// About what a runner scores a second at an even pace, for a run length that fits its score.
constexpr double POINTS_PER_SECOND = 30;

// Closing the connection on an early return also drops the open transaction, so the server rolls
// back whatever was loaded.
struct Finish { void operator()(PGconn* c) const { PQfinish(c); } };
struct Clear { void operator()(PGresult* r) const { PQclear(r); } };
using Connection = std::unique_ptr<PGconn, Finish>;

// PGRES_COPY_IN counts as success because Copy starts its stream through here. Given several
// statements in one string, PQexec stops at the first that fails and reports that one.
bool exec(PGconn* pg, const std::string& sql, std::string& error) {
    std::unique_ptr<PGresult, Clear> r(PQexec(pg, sql.c_str()));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN) return true;
    error = sql.substr(0, 60) + "…: " + PQerrorMessage(pg);
    return false;
}

// One COPY of text rows into `table`, sent in pieces.
class Copy {
public:
    // From here until finish() the connection is in copy mode and can run no other command.
    Copy(PGconn* pg, const std::string& table, std::string& error)
        : pg_(pg), error_(error), ok_(exec(pg, "COPY " + table + " FROM STDIN", error)) {}
    // Fields come already joined by tabs and nothing is escaped here, so a value must not hold a
    // tab, newline or backslash of its own.
    void row(const std::string& line) {
        buffer_ += line;
        buffer_ += '\n';
        // Sending at about 1 MiB keeps the memory small and the size well inside the int that
        // PQputCopyData takes.
        if (buffer_.size() > (1 << 20)) flush();
    }
    // Must be called: there is no destructor to send what is still in the buffer or to end the
    // COPY.
    bool finish() {
        flush();
        if (ok_ && PQputCopyEnd(pg_, nullptr) != 1) ok_ = false;
        std::unique_ptr<PGresult, Clear> r(PQgetResult(pg_));
        if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            // An earlier message, such as the one from a COPY that never started, is kept.
            if (error_.empty()) error_ = PQerrorMessage(pg_);
            ok_ = false;
        }
        // libpq takes no new command until PQgetResult has returned null.
        while (std::unique_ptr<PGresult, Clear>(PQgetResult(pg_))) {}
        return ok_;
    }

private:
    void flush() {
        if (ok_ && !buffer_.empty() && PQputCopyData(pg_, buffer_.data(), static_cast<int>(buffer_.size())) != 1)
            ok_ = false;
        buffer_.clear();
    }
    PGconn* pg_;
    std::string& error_;
    bool ok_;
    std::string buffer_;
};

std::string uuid(std::mt19937_64& random) {
    // Sets the version digit to 4 and the top two bits of the low half to 10, as a random UUID
    // needs, so the fourth group starts with 8, 9, a or b.
    const std::uint64_t high = (random() & 0xffffffffffff0fffULL) | 0x4000ULL, low = (random() >> 2) | (1ULL << 63);
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xffff), static_cast<unsigned long long>(high & 0xffff),
                  static_cast<unsigned long long>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

std::string hex_id(std::mt19937_64& random) {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// The explicit +00 makes the server read the time as UTC whatever its session's time zone.
std::string utc_text(std::int64_t epoch) {
    const std::time_t t = static_cast<std::time_t>(epoch);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S+00", &parts);
    return text;
}

// A best and the length of the run that made it, within what such a run can score.
struct Best {
    std::int64_t score, duration_ms;
};

// The length follows from the score: 1,800 points at 30 a second give 60,000 ms, while 150 points
// would give 5,000 and are raised to 10,000. If run_limits allows less than the score, the length
// doubles up to the longest run, and only then is the score cut.
Best draw_best(std::mt19937_64& random, std::lognormal_distribution<double>& spread, bool power_ups) {
    const auto score = static_cast<std::int64_t>(std::min(spread(random), 100000.0));
    std::int64_t duration = std::clamp<std::int64_t>(static_cast<std::int64_t>(score / POINTS_PER_SECOND * 1000),
                                                      10000, server::LONGEST_RUN_MS);
    while (server::run_limits(duration, power_ups).score < score && duration < server::LONGEST_RUN_MS)
        duration = std::min(server::LONGEST_RUN_MS, duration * 2);
    return {std::min(score, server::run_limits(duration, power_ups).score), duration};
}

}  // namespace

// Depends on i alone, not on the plan's seed. Players 0 and 4 hash to 0 and 44, under 150, and
// stay unnamed; player 1 hashes to 761 and becomes "Seed 1".
std::string seeded_name(std::int64_t i) {
    // One in about seven unnamed, spread through the players rather than at one end.
    if (static_cast<double>((i * 2654435761LL) % 1000) < UNNAMED_SHARE * 1000) return {};
    return "Seed " + std::to_string(i);
}

bool seed_players(const std::string& conninfo, const Plan& plan, std::string& error) {
    {
        server::Database schema(conninfo, 1, error);
        if (!error.empty()) return false;
        if (!server::create_schema(schema)) return error = "the tables could not be made", false;
    }
    Connection pg(PQconnectdb(conninfo.c_str()));
    if (!pg || PQstatus(pg.get()) != CONNECTION_OK) return error = pg ? PQerrorMessage(pg.get()) : "no memory", false;
    // The ALTER belongs to the transaction, so a failed load puts the triggers back too.
    if (!exec(pg.get(), "BEGIN; ALTER TABLE bests DISABLE TRIGGER USER", error)) return false;

    std::mt19937_64 random(plan.seed);
    // The median of a lognormal is the exponential of its first parameter, hence the logarithm.
    std::lognormal_distribution<double> spread(std::log(MEDIAN_SCORE), SCORE_SPREAD);
    std::uniform_int_distribution<int> minutes(0, DAYS_OF_PLAY * 24 * 60);
    std::uniform_real_distribution<double> share(0, 1);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));

    for (std::int64_t from = 0; from < plan.players; from += ROWS_PER_COPY) {
        const std::int64_t to = std::min(plan.players, from + ROWS_PER_COPY);
        struct Player { std::string id; std::vector<std::pair<bool, Best>> bests; };
        std::vector<Player> players;
        for (std::int64_t i = from; i < to; ++i) {
            Player p{uuid(random), {{false, draw_best(random, spread, true)}}};
            if (share(random) < ASSISTED_SHARE) p.bests.push_back({true, draw_best(random, spread, true)});
            players.push_back(std::move(p));
        }
        {
            Copy accounts(pg.get(), "accounts (id, email, password_hash, player_name, name_key)", error);
            for (std::int64_t i = from; i < to; ++i) {
                const std::string name = seeded_name(i);
                // \N is COPY's null, so an unnamed player gets neither a name nor a key.
                accounts.row(players[i - from].id + "\tseed-" + std::to_string(i) + "@seed.invalid\t!\t" +
                             (name.empty() ? "\\N\t\\N" : name + "\t" + server::folded_name(name)));
            }
            if (!accounts.finish()) return false;
        }
        Copy bests(pg.get(), "bests (account_id, assisted, score, achieved_at)", error);
        // Run rows wait here because the connection carries one COPY at a time and the bests are
        // still streaming.
        std::vector<std::string> runs;
        for (const Player& p : players) {
            for (const auto& [assisted, best] : p.bests) {
                bests.row(p.id + "\t" + (assisted ? "t" : "f") + "\t" + std::to_string(best.score) + "\t" +
                          utc_text(now - minutes(random) * 60LL));
                const std::int64_t water = std::min(best.score / 40, server::run_limits(best.duration_ms, true).water);
                // The shift keeps the run's seed within a signed 64-bit integer.
                runs.push_back(hex_id(random) + "\t" + p.id + "\t" + std::to_string(best.score) + "\t" +
                               std::to_string(best.duration_ms) + "\t" + std::to_string(water) + "\t" +
                               (assisted ? "t" : "f") + "\t3\t" + std::to_string(random() >> 1));
            }
        }
        if (!bests.finish()) return false;
        Copy run_rows(pg.get(), "runs (run_id, account_id, score, duration_ms, water, assisted, rules, seed)", error);
        for (const std::string& row : runs) run_rows.row(row);
        if (!run_rows.finish()) return false;
    }
    // COMMIT comes last in the string, so it is not reached if the counting fails. VACUUM needs a
    // call of its own because it cannot run inside a transaction.
    return exec(pg.get(), "TRUNCATE rank_scores, rank_bands; " + server::count_ranks_sql() +
                              "; ALTER TABLE bests ENABLE TRIGGER USER; COMMIT",
                error) &&
           exec(pg.get(), "VACUUM ANALYZE", error);
}

}  // namespace solvane::board_seed

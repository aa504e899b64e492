// Positions from the counts per score and band, checked against a plain count of every better best, and the
// board statements' plans on a database large enough that the planner would rather scan.
#include "server/board_queries.h"
#include "server/ranks.h"
#include "server_api.h"

#include <gtest/gtest.h>

#include <regex>

namespace solvane {
namespace {

using testing::Backend;
using BoardRanksTest = testing::BackendFixture;

// Accounts with bests spread like real ones: many low scores, few high, ties on the way; a
// quarter of them also with a best with a rewind. Loaded in bulk, as the seeding tool does.
void seed(const Backend& backend, int players) {
    // The test cluster commits without waiting for the disk, and a page is marked all-visible
    // only once the log holds the commits of its rows and of the transactions whose numbers lie
    // next to theirs (those of ANALYZE among them): this session waits for each of its commits.
    backend.sql("SET synchronous_commit = on; BEGIN; ALTER TABLE bests DISABLE TRIGGER USER; "
                "INSERT INTO accounts (email, password_hash, player_name) "
                "SELECT 'seed' || g || '@seed.invalid', '!', 'Seed ' || g FROM generate_series(1, " +
                std::to_string(players) + ") g; "
                "INSERT INTO bests (account_id, assisted, score, achieved_at) "
                "SELECT id, flag, least(108000, floor(exp(7.5 + (abs(hashtext(email || flag)) % 10000) / 3000.0 - 1.6)))::int, "
                "       now() - (abs(hashtext(email)) % 1000) * interval '1 minute' "
                "FROM accounts, (VALUES (false), (true)) f (flag) WHERE NOT flag OR hashtext(email) % 4 = 0; "
                "TRUNCATE rank_scores, rank_bands; " + server::count_ranks_sql() + "; "
                "ALTER TABLE bests ENABLE TRIGGER USER; COMMIT; VACUUM ANALYZE");
}

// Scores and bands whose count differs from the bests in them.
std::string miscounted(const Backend& backend) {
    const auto wrong = [&](const std::string& table, const std::string& key, const std::string& of_best) {
        return "(SELECT count(*) FROM (SELECT assisted, " + of_best + " AS " + key +
               ", count(*) AS players FROM bests GROUP BY 1, 2) c FULL JOIN " + table + " k USING (assisted, " + key +
               ") WHERE coalesce(c.players, 0) <> coalesce(k.players, 0))";
    };
    return backend.sql("SELECT " + wrong("rank_scores", "score", "score") + " + " +
                       wrong("rank_bands", "band", "score / " + std::to_string(server::RANK_BAND_POINTS)));
}

// Players whose position from the counts is not one plus every better best.
std::string wrong_positions(const Backend& backend) {
    return backend.sql("SELECT count(*) FROM bests b WHERE " + server::position_sql("b.assisted", "b.score") +
                       " <> 1 + (SELECT count(*) FROM bests o WHERE o.assisted = b.assisted AND o.score > b.score)");
}

// The generic plan of a statement as the server runs it, run once with the given values.
std::string plan(const Backend& backend, const std::string& statement, const std::string& values) {
    return backend.sql("SET plan_cache_mode = force_generic_plan; PREPARE q AS " + statement +
                       "; EXPLAIN (ANALYZE, BUFFERS, COSTS OFF, TIMING OFF) EXECUTE q(" + values + ")");
}

// Pages the whole statement touched, from the first (the root's) buffer line.
long pages_touched(const std::string& plan_text) {
    std::smatch found;
    long pages = 0;
    const std::string first = plan_text.substr(0, plan_text.find("Planning"));
    if (std::regex_search(first, found, std::regex("Buffers: shared hit=(\\d+)"))) pages += std::stol(found[1]);
    if (std::regex_search(first, found, std::regex("Buffers: shared( hit=\\d+)? read=(\\d+)")))
        pages += std::stol(found[2]);
    return pages;
}

TEST_F(BoardRanksTest, CountsFollowEveryChangeOfABest) {
    seed(backend_, 3000);
    ASSERT_EQ(miscounted(backend_), "0");
    struct Change { const char* what; const char* sql; };
    for (const Change& c : {Change{"rises within a band", "UPDATE bests SET score = score + 1 WHERE score % 10 < 8"},
                            {"rises across bands", "UPDATE bests SET score = score + 95 WHERE score % 7 = 0"},
                            {"changes flag", "UPDATE bests SET assisted = NOT assisted WHERE score % 11 = 0 "
                                             "AND NOT EXISTS (SELECT 1 FROM bests o WHERE o.account_id = bests.account_id "
                                             "AND o.assisted <> bests.assisted)"},
                            {"goes", "DELETE FROM bests WHERE score % 13 = 0"}}) {
        SCOPED_TRACE(c.what);
        backend_.sql(c.sql);
        EXPECT_EQ(miscounted(backend_), "0");
    }
    EXPECT_EQ(wrong_positions(backend_), "0");

    // Through the service: a run that lifts a best across bands moves the player and those passed.
    const std::string token = join("Ravu", 'a');
    ASSERT_EQ(api_.post("/rest/v1/rpc/sv_submit_run", testing::run(1, 1234)).status, 401);
    ASSERT_EQ(api_.post("/rest/v1/rpc/sv_submit_run", testing::run(1, 1234), token).status, 200);
    ASSERT_EQ(api_.post("/rest/v1/rpc/sv_submit_run", testing::run(2, 7777, false, 600000), token).status, 200);
    EXPECT_EQ(miscounted(backend_), "0");
    EXPECT_EQ(wrong_positions(backend_), "0");
    const auto mine = api_.post("/rest/v1/rpc/sv_league_mine", testing::json{{"p_rules", 0}}, token);
    ASSERT_EQ(mine.status, 200);
    EXPECT_EQ(std::to_string(mine.body.at(0).value("position", 0)),
              backend_.sql("SELECT 1 + count(*) FROM bests WHERE NOT assisted AND score > 7777"));
}

// A database from before the counts, and one with the earlier bands of ten points alone (here
// a stand-in whose trigger refuses every change, so that one left behind would show).
TEST_F(BoardRanksTest, CountsAreMadeForBestsStoredBeforeThemAndReplaceTheEarlierBands) {
    seed(backend_, 2000);
    for (const char* earlier :
         {"", "CREATE TABLE rank_bands (assisted boolean, band integer, players bigint, PRIMARY KEY (assisted, band)); "
              "INSERT INTO rank_bands VALUES (false, 1, 12345); "
              "CREATE FUNCTION count_rank_band() RETURNS trigger LANGUAGE plpgsql AS "
              "$f$ BEGIN RAISE EXCEPTION 'left behind'; END $f$; "
              "CREATE TRIGGER bests_rank_bands AFTER INSERT OR UPDATE ON bests "
              "FOR EACH ROW EXECUTE FUNCTION count_rank_band()"}) {
        SCOPED_TRACE(earlier);
        backend_.sql(std::string("DROP TABLE rank_scores, rank_bands; DROP FUNCTION count_rank CASCADE; ") + earlier);
        ASSERT_TRUE(backend_.restart_server()) << backend_.problem();
        EXPECT_EQ(miscounted(backend_), "0");
        EXPECT_EQ(wrong_positions(backend_), "0");
        EXPECT_EQ(backend_.sql("UPDATE bests SET score = score + 150 WHERE score % 5 = 0"), "");
        EXPECT_EQ(miscounted(backend_), "0");
    }
}

// The planner's choice and the pages read, not times: a position read the same few pages
// whether a hundred or a hundred thousand players stand above it.
TEST_F(BoardRanksTest, BoardStatementsReadAFewPagesOfTheirIndexes) {
    seed(backend_, 100000);
    const std::string last = backend_.sql("SELECT account_id FROM bests WHERE NOT assisted ORDER BY score LIMIT 1");
    const std::string first = backend_.sql("SELECT account_id FROM bests WHERE NOT assisted ORDER BY score DESC LIMIT 1");

    const std::string page = plan(backend_, server::board_page_sql(), "false");
    EXPECT_NE(page.find("Scan using bests_rank on bests"), std::string::npos) << page;
    EXPECT_EQ(page.find("Seq Scan"), std::string::npos) << page;
    EXPECT_EQ(page.find("Gather"), std::string::npos) << page;
    EXPECT_NE(page.find("Index Scan using accounts_pkey"), std::string::npos) << page;
    EXPECT_LT(pages_touched(page), 800) << page;

    for (const std::string& account : {last, first}) {
        const std::string own = plan(backend_, server::own_bests_sql(), "'" + account + "'");
        SCOPED_TRACE(own);
        // The bands are one small table (two pages here, at most a few dozen); the rest goes by index.
        EXPECT_EQ(own.find("Seq Scan on bests"), std::string::npos);
        EXPECT_EQ(own.find("Seq Scan on rank_scores"), std::string::npos);
        EXPECT_NE(own.find("rank_bands"), std::string::npos);
        EXPECT_NE(own.find("on rank_scores_pkey"), std::string::npos);
        EXPECT_NE(own.find("Scan Backward using bests_rank"), std::string::npos);  // the next better score
        EXPECT_LT(pages_touched(own), 60);
    }
}

}  // namespace
}  // namespace solvane

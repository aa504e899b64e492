// The statements whose cost would grow with the number of players, as the database plans them
// over many players and tokens: each goes through an index, never through the whole table.
#include "server/board_queries.h"
#include "server/database.h"
#include "server/statements.h"
#include "server_api.h"

#include <gtest/gtest.h>

#include <string>

namespace solvane {
namespace {

using testing::Backend;

class PlansTest : public ::testing::Test {
protected:
    static constexpr int PLAYERS = 40000;

    void SetUp() override {
        ASSERT_TRUE(backend_.ok()) << backend_.problem();
        const std::string players = std::to_string(PLAYERS);
        // Named players with bests and a run each from the last three years, and a month and a
        // half of refresh tokens, some long expired.
        backend_.sql(
            "INSERT INTO accounts (email, password_hash, player_name, name_key) SELECT 'p' || g || '@x', 'h', "
            "'Runner ' || g, 'runner_' || g FROM generate_series(1, " + players + ") g; "
            "INSERT INTO bests (account_id, assisted, score, achieved_at) SELECT id, false, "
            "(hashtext(id::text) & 65535), now() FROM accounts; "
            "INSERT INTO sessions (account_id) SELECT id FROM accounts LIMIT 1; "
            "INSERT INTO refresh_tokens (token_hash, session_id, expires_at) SELECT md5(g::text), "
            "(SELECT min(id) FROM sessions), now() + (g % 45 - 35) * interval '1 day' "
            "FROM generate_series(1, " + players + ") g; "
            "INSERT INTO runs (run_id, account_id, score, duration_ms, water, assisted, rules, created_at) "
            "SELECT md5(id::text), id, 1, 60000, 1, false, 2, now() - (hashtext(id::text) & 1023) * interval '1 day' "
            "FROM accounts; "
            "ANALYZE");
    }

    // The plan the server's prepared statement gets: one for all values, as the server asks for.
    std::string plan(const std::string& statement, const std::string& values) {
        return backend_.sql("SET plan_cache_mode = force_generic_plan; PREPARE q AS " + statement +
                            "; EXPLAIN EXECUTE q" + values);
    }

    Backend backend_;
};

TEST_F(PlansTest, AChallengeFindsItsPlayerByTheFoldedKey) {
    const std::string shown = plan(server::challenge_sql(), "('runner_17', 'Runner 17', false)");
    EXPECT_NE(shown.find("accounts_name_fold_key"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Seq Scan on accounts"), std::string::npos) << shown;
}

// Compiling a statement costs milliseconds, more than any of these reads takes; over a million
// players the challenge's estimate passed the threshold for it. Here every statement would pass it.
TEST_F(PlansTest, TheServersSessionsRunTheBoardStatementsUncompiled) {
    std::string error;
    server::Database session(backend_.database(), 1, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(session.run("SET jit_above_cost = 0").ok);
    const struct {
        const std::string& sql;
        std::vector<std::optional<std::string>> values;
    } statements[] = {
        {server::challenge_sql(), {"runner_17", "Runner 17", "false"}},
        {server::board_page_sql(), {"false"}},
        {server::own_bests_sql(), {"00000000-0000-0000-0000-000000000000"}},
    };
    for (const auto& statement : statements) {
        const server::QueryResult shown = session.run("EXPLAIN (ANALYZE) " + statement.sql, statement.values);
        ASSERT_TRUE(shown.ok) << statement.sql;
        for (const auto& row : shown.rows) EXPECT_EQ(row[0].value_or("").find("JIT"), std::string::npos) << *row[0];
    }
}

TEST_F(PlansTest, TheSweepOfExpiredRefreshTokensReadsOnlyThoseByTheirExpiry) {
    const std::string shown = plan(server::SWEEP_REFRESH_TOKENS, "");
    EXPECT_NE(shown.find("refresh_tokens_expiry"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Seq Scan"), std::string::npos) << shown;
}

TEST_F(PlansTest, TheTrimOfOldRunsReadsTheOldestByTheirAge) {
    const std::string shown = plan(server::TRIM_RUNS, "(400)");
    EXPECT_NE(shown.find("runs_age"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Seq Scan on runs"), std::string::npos) << shown;
}

}  // namespace
}  // namespace solvane

// The backup an operator takes (pg_dump's custom format) restored into an empty database, as
// the README says to: the server starts on it, and the boards, the players' positions and
// sessions are as they were, and new runs are ranked as before (the band counts came along).
#include "server_api.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace solvane {
namespace {

using testing::Answer;
using testing::json;
using testing::run;

using RestoreTest = testing::BackendFixture;

TEST_F(RestoreTest, ADumpRestoredIntoAnEmptyDatabaseServesAsBeforeAndRanksNewRuns) {
    const std::vector<std::string> tokens = {join("Ravu", 'a'), join("Kito", 'b'), join("Lirae", 'c')};
    int n = 0;
    for (std::size_t p = 0; p < tokens.size(); ++p) {
        for (int score : {300, 900, 1500}) {
            ++n;
            const json body = run(n, score * static_cast<int>(p + 1), n % 2 == 0, 600000);
            ASSERT_EQ(api_.post("/rest/v1/rpc/sv_submit_run", body, tokens[p]).status, 200);
        }
    }
    const auto boards = [&] {
        json seen = json::array();
        for (bool assisted : {false, true})
            seen.push_back(api_.post("/rest/v1/rpc/sv_league_board", json{{"p_assisted", assisted}, {"p_rules", 0}}).body);
        for (const std::string& token : tokens)
            seen.push_back(api_.post("/rest/v1/rpc/sv_league_mine", json{{"p_rules", 0}}, token).body);
        return seen;
    };
    const json before = boards();
    ASSERT_EQ(before.at(0).size(), 3u);

    testing::TempDir backup;
    const std::string dump = testing::postgres_tool("pg_dump") + " -Fc -d '" + backend_.database() + "' -f " +
                             backup.file("solvane.dump");
    ASSERT_EQ(std::system(dump.c_str()), 0);
    backend_.kill_server();
    backend_.sql("DROP SCHEMA public CASCADE; CREATE SCHEMA public");
    ASSERT_EQ(backend_.sql("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
    const std::string restore = testing::postgres_tool("pg_restore") + " --exit-on-error -d '" + backend_.database() +
                                "' " + backup.file("solvane.dump");
    ASSERT_EQ(std::system(restore.c_str()), 0);
    ASSERT_TRUE(backend_.restart_server()) << backend_.problem();

    EXPECT_EQ(boards(), before);
    // Kito's new best passes Lirae's on the standard board.
    ASSERT_EQ(api_.post("/rest/v1/rpc/sv_submit_run", run(n + 1, 5000, false, 600000), tokens[1]).status, 200);
    const Answer mine = api_.post("/rest/v1/rpc/sv_league_mine", json{{"p_rules", 0}}, tokens[1]);
    ASSERT_EQ(mine.status, 200);
    EXPECT_EQ(mine.body.at(0).value("position", 0), 1);
    for (const char* counts : {"rank_scores", "rank_bands"})
        EXPECT_EQ(backend_.sql(std::string("SELECT sum(players) FROM ") + counts), backend_.sql("SELECT count(*) FROM bests"));
}

}  // namespace
}  // namespace solvane

#include "server/board_queries.h"

#include "server/ranks.h"

namespace solvane::server {

const std::string& own_bests_sql() {
    static const std::string sql =
        "SELECT b.assisted, b.score, " + position_sql("b.assisted", "b.score") +
        ", (SELECT min(o.score) FROM bests o WHERE o.assisted = b.assisted AND o.score > b.score) "
        "FROM bests b WHERE b.account_id = $1 ORDER BY b.assisted";
    return sql;
}

// Best first, and ranked over every best (named or not), so a position here is the position
// the player sees as their own. The length is in the text: a generic plan for an unknown
// length reckons with a tenth of the table and gathers it in parallel.
const std::string& board_page_sql() {
    static const std::string sql =
        "SELECT a.player_name, b.score FROM bests b JOIN accounts a ON a.id = b.account_id "
        "WHERE b.assisted = $1 ORDER BY b.score DESC, b.achieved_at, b.account_id LIMIT " +
        std::to_string(BOARD_ROWS);
    return sql;
}

const std::string& challenge_sql() {
    static const std::string sql =
        "SELECT b.score, " + position_sql("b.assisted", "b.score") +
        " FROM bests b JOIN accounts a ON a.id = b.account_id "
        "WHERE (a.name_key = $1 OR a.name_key IS NULL) AND lower(a.player_name) = lower($2) AND b.assisted = $3";
    return sql;
}

}  // namespace solvane::server

// The statements behind the boards, named so that their plans can be checked where they are
// used: a player's own bests and positions, a board page, and a challenge's best and position.
#pragma once

#include <string>

namespace solvane::server {

// $1: the account. Rows of assisted, score, position, and the next better score (or null).
const std::string& own_bests_sql();
inline constexpr int BOARD_ROWS = 100;

// $1: assisted. The first BOARD_ROWS rows of player name (or null) and score, best first.
const std::string& board_page_sql();
// $1: the name's folded key, $2: the name as asked for, $3: assisted. Rows of score and position.
// The folded key finds the name; a name that has no key (one that looked like another's when
// keys arrived, player_names.h) is found among the few such.
const std::string& challenge_sql();

}  // namespace solvane::server

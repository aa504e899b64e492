// Statements whose cost would grow with the number of players if no index served them, named
// here so that a test can read the plans the database makes for them.
#pragma once

#include "server/service.h"

#include <string>

namespace solvane::server {

// A player's best and position by their public name: $1 the name's folded key, $2 the name as
// given, $3 the assisted flag. The folded key finds the name; a name that has no key (one that
// looked like another's when keys arrived, player_names.h) is found among the few such.
inline constexpr const char* CHALLENGE_RANK =
    "SELECT b.score, (SELECT count(*) FROM bests o WHERE o.assisted = b.assisted AND o.score > b.score) + 1 "
    "FROM bests b JOIN accounts a ON a.id = b.account_id "
    "WHERE (a.name_key = $1 OR a.name_key IS NULL) AND lower(a.player_name) = lower($2) AND b.assisted = $3";

// Refresh tokens a session's lifetime past their expiry; until then a refused refresh can still
// say that its session ran out rather than that its token is unknown. The interval is written
// out, not a parameter: the plan, made once for every sweep, can then count on few rows.
inline const std::string SWEEP_REFRESH_TOKENS = "DELETE FROM refresh_tokens WHERE expires_at < now() - interval '" +
                                                std::to_string(Service::SESSION_DAYS) + " days'";

}  // namespace solvane::server

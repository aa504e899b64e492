// Positions on a board without counting every better player: the bests are counted per score
// (`rank_scores`) and per band of RANK_BAND_POINTS scores (`rank_bands`), both kept by a trigger
// on `bests` in the same transaction as the best itself. A position is one plus the players of
// every higher band (at most SCORE_LIMIT / RANK_BAND_POINTS rows) plus those of the higher
// scores in its own band (fewer than RANK_BAND_POINTS rows): a bounded read, however many
// players there are.
#pragma once

#include "server/database.h"

#include <string>

namespace solvane::server {

inline constexpr int RANK_BAND_POINTS = 100;

// The counts, their trigger and, on a database that has bests already, their first count; one
// transaction, so several servers starting at once make them once.
bool create_rank_counts(Database& database);

// Fills the empty counts from the bests (two statements); for a bulk load made with the
// trigger off.
std::string count_ranks_sql();

// SQL for one plus the number of bests with a higher score than `score` on the board of
// `assisted` (both SQL expressions, e.g. column names of the outer query).
std::string position_sql(const std::string& assisted, const std::string& score);

}  // namespace solvane::server

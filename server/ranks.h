// Positions on a board without counting every better player: the bests are counted per band
// of scores (RANK_BAND_POINTS wide), kept by a trigger on `bests` in the same transaction as
// the best itself. A position is the players of every higher band, summed over at most
// SCORE_LIMIT / RANK_BAND_POINTS rows, plus the better players of its own band, counted on the
// board's index; neither part grows with the number of players.
#pragma once

#include "server/database.h"

#include <string>

namespace solvane::server {

inline constexpr int RANK_BAND_POINTS = 10;

// The band counts, their trigger and, on a database that has bests already, their first
// count; one transaction, so several servers starting at once make them once.
bool create_rank_bands(Database& database);

// Fills the empty band counts from the bests; for a bulk load made with the trigger off.
std::string count_rank_bands_sql();

// SQL for one plus the number of bests with a higher score than `score` on the board of
// `assisted` (both SQL expressions, e.g. column names of the outer query).
std::string position_sql(const std::string& assisted, const std::string& score);

}  // namespace solvane::server

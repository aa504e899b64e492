// A test database of many players with scores spread as a real board's are: many short runs,
// fewer long ones, a long tail of the best; some players with a best with a rewind too, most
// with a name. Loaded in bulk (COPY), with the rank bands counted once at the end.
#pragma once

#include <cstdint>
#include <string>

namespace solvane::board_seed {

struct Plan {
    std::int64_t players = 0;
    std::uint64_t seed = 1;
};

// The name the seeded player `i` (from 0) is given, or empty for one left unnamed.
std::string seeded_name(std::int64_t i);

// Adds the players to the database (making the tables first if they are missing); false with
// `error` set when anything failed, in which case nothing was added.
bool seed_players(const std::string& conninfo, const Plan& plan, std::string& error);

}  // namespace solvane::board_seed

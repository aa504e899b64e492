// What the online client holds, as the screens read it: plain values already checked, so
// nothing outside the client sees a server reply or the cache's stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solvane {

struct BoardRow {
    std::string alias;
    std::int64_t score = 0;
    std::optional<std::int64_t> position;
};

// A leaderboard list in the order received; an entry that cannot be shown stays as nothing
// in its place, so the places after it keep their medals.
using BoardPlaces = std::vector<std::optional<BoardRow>>;

// The leaderboard tab in force.
struct BoardTab {
    bool assisted = false;
    std::optional<BoardPlaces> places;  // nothing when no list is held for the tab
    bool loading = false;
    bool live = false;  // fetched since the tab was chosen, not read from the cache
};

// The player's own place on one board, as the server last confirmed it.
struct ConfirmedRank {
    std::int64_t position = 0;
    std::int64_t score = 0;
    std::optional<std::int64_t> needed;  // points to the next place up, when the server says
};

struct ChallengeRank {
    std::int64_t position = 0;
    std::int64_t score = 0;
};

}  // namespace solvane

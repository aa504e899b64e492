// Numbers and rows from server replies, accepted only when they are what they claim:
// a finite whole number in range, a name that passes the public-name rule. Anything
// else is dropped before it is used or shown.
#pragma once

#include "infrastructure/online/online_views.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solvane {

inline constexpr std::int64_t SCORE_LIMIT = 108000;
inline constexpr std::int64_t POSITION_LIMIT = 1'000'000'000;

// A finite number with no fractional part in [low, high]; nothing otherwise.
std::optional<std::int64_t> whole_in_range(const nlohmann::json& value, std::int64_t low, std::int64_t high);

// One leaderboard entry if it can be shown: an object with a name that passes the public-name
// rule, a score in range and, when it has a position that is not null, a position in range.
std::optional<BoardRow> showable_row(const nlohmann::json& row);
// The rows of a leaderboard list that can be shown, in the order received.
std::vector<BoardRow> showable_rows(const nlohmann::json& rows);
// The key a tab's list and confirmed rank are stored under: "true" for the rewind tab, "false"
// for the standard one.
const char* tab_key(bool assisted);
// Every entry of the list stored for a tab with its showable row or nothing; nothing at all when
// no list is stored under the tab.
std::optional<BoardPlaces> board_places(const nlohmann::json& boards, bool assisted);
// The stored form of a list as a reply would hold it; a place that cannot be shown becomes an
// entry that `showable_row` refuses.
nlohmann::json stored_places(const BoardPlaces& places);

// A confirmed entry ("assisted", "position", "score", optional "needed") that holds up; else nothing.
std::optional<nlohmann::json> confirmed_entry(const nlohmann::json& entry);
// The confirmed entry kept for a tab among entries keyed as the boards are; nothing unless it holds up.
std::optional<ConfirmedRank> confirmed_rank(const nlohmann::json& ranks, bool assisted);
// The stored form of a confirmed rank, as `confirmed_entry` keeps it.
nlohmann::json stored_rank(const ConfirmedRank& rank, bool assisted);

// The challenger's rank from a challenge-rank reply: a list of exactly one object with a
// position and a score in range; nothing otherwise.
std::optional<ChallengeRank> challenge_rank_of(const nlohmann::json& data);

// The bests entries that `merge_bests` may take: objects with a boolean "assisted" and a score in range.
nlohmann::json mergeable_bests(const nlohmann::json& entries);

}  // namespace solvane

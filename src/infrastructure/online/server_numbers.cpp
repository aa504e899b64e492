/*
 * Turns JSON from replies or stored state into checked rows, ranks and entries, and writes such
 * values back as JSON. Numbers returned as typed values pass through whole_in_range, and a failed
 * check gives an empty result. The stored_ functions write the shape that board_places and
 * confirmed_rank read, so stored values meet the same checks again on the way back. The functions
 * share no state and need no order of calls.
 */
#include "infrastructure/online/server_numbers.h"

#include "infrastructure/distribution.h"

#include <cmath>

namespace solvane {

using nlohmann::json;

std::optional<std::int64_t> whole_in_range(const json& value, std::int64_t low, std::int64_t high) {
    // The library counts unsigned values as integers too, so they are excluded here and handled
    // below, where a value above the int64 maximum cannot wrap.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const std::int64_t n = value.get<std::int64_t>();
        if (n < low || n > high) return std::nullopt;
        return n;
    }
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        // The signs are tested before the casts: a high of -1 would otherwise become the largest
        // uint64 and let every value through.
        if (high < 0 || n > static_cast<std::uint64_t>(high) || (low > 0 && n < static_cast<std::uint64_t>(low)))
            return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_float()) {
        const double n = value.get<double>();
        // A float counts when it is whole, so 3.0 gives 3 and 3.5 gives nothing. The checks
        // precede the cast, because converting NaN or an out-of-range double to an integer is
        // undefined.
        if (!std::isfinite(n) || n != std::floor(n) || n < static_cast<double>(low) || n > static_cast<double>(high))
            return std::nullopt;
        return static_cast<std::int64_t>(n);
    }
    return std::nullopt;
}

std::optional<BoardRow> showable_row(const json& row) {
    if (!row.is_object()) return std::nullopt;
    const auto alias = row.find("alias");
    const auto score = row.find("score");
    if (alias == row.end() || !alias->is_string() || score == row.end()) return std::nullopt;
    BoardRow shown;
    shown.alias = TovrinDistribution::public_alias(alias->get<std::string>());
    const auto points = whole_in_range(*score, 0, SCORE_LIMIT);
    // An empty result from public_alias counts as a refused name and drops the row.
    if (shown.alias.empty() || !points) return std::nullopt;
    shown.score = *points;
    // An absent or null position leaves the row valid without one, but a position that is present
    // and wrong, such as 0, refuses the whole row.
    if (const auto position = row.find("position"); position != row.end() && !position->is_null()) {
        shown.position = whole_in_range(*position, 1, POSITION_LIMIT);
        if (!shown.position) return std::nullopt;
    }
    return shown;
}

std::vector<BoardRow> showable_rows(const json& rows) {
    std::vector<BoardRow> shown;
    if (!rows.is_array()) return shown;
    for (const json& row : rows) {
        if (std::optional<BoardRow> r = showable_row(row)) shown.push_back(std::move(*r));
    }
    return shown;
}

const char* tab_key(bool assisted) { return assisted ? "true" : "false"; }

std::optional<BoardPlaces> board_places(const json& boards, bool assisted) {
    if (!boards.is_object()) return std::nullopt;
    const auto rows = boards.find(tab_key(assisted));
    if (rows == boards.end() || !rows->is_array()) return std::nullopt;
    BoardPlaces places;
    // Refused rows stay as empty places, so indexes still match the received list; showable_rows
    // closes such gaps instead.
    for (const json& row : *rows) places.push_back(showable_row(row));
    return places;
}

json stored_places(const BoardPlaces& places) {
    json rows = json::array();
    for (const std::optional<BoardRow>& place : places) {
        // Stays an empty object for an empty place: having no alias, it is refused by showable_row
        // and reads back as empty.
        json row = json::object();
        if (place) {
            row = {{"alias", place->alias}, {"score", place->score}};
            if (place->position) row["position"] = *place->position;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<json> confirmed_entry(const json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto assisted = entry.find("assisted");
    const auto position = entry.find("position");
    const auto score = entry.find("score");
    if (assisted == entry.end() || !assisted->is_boolean() || position == entry.end() || score == entry.end())
        return std::nullopt;
    const auto place = whole_in_range(*position, 1, POSITION_LIMIT);
    const auto points = whole_in_range(*score, 0, SCORE_LIMIT);
    if (!place || !points) return std::nullopt;
    // Built afresh from checked values, so other members are not carried over. `needed` is present
    // even when null, because confirmed_rank reads it without looking for it first.
    json checked = {{"assisted", assisted->get<bool>()}, {"position", *place}, {"score", *points}, {"needed", nullptr}};
    if (const auto needed = entry.find("needed"); needed != entry.end() && !needed->is_null()) {
        const auto gap = whole_in_range(*needed, 0, SCORE_LIMIT + 1);
        if (!gap) return std::nullopt;
        checked["needed"] = *gap;
    }
    return checked;
}

std::optional<ConfirmedRank> confirmed_rank(const json& ranks, bool assisted) {
    const auto entry = ranks.is_object() ? ranks.find(tab_key(assisted)) : ranks.end();
    if (entry == ranks.end()) return std::nullopt;
    const std::optional<json> checked = confirmed_entry(*entry);
    // An entry filed under the wrong tab is refused: the key "true" must hold `assisted` true.
    if (!checked || (*checked)["assisted"] != assisted) return std::nullopt;
    ConfirmedRank rank{(*checked)["position"].get<std::int64_t>(), (*checked)["score"].get<std::int64_t>(), {}};
    if (!(*checked)["needed"].is_null()) rank.needed = (*checked)["needed"].get<std::int64_t>();
    return rank;
}

json stored_rank(const ConfirmedRank& rank, bool assisted) {
    json entry = {{"assisted", assisted}, {"position", rank.position}, {"score", rank.score}, {"needed", nullptr}};
    if (rank.needed) entry["needed"] = *rank.needed;
    return entry;
}

std::optional<ChallengeRank> challenge_rank_of(const json& data) {
    if (!data.is_array() || data.size() != 1 || !data[0].is_object()) return std::nullopt;
    const json& entry = data[0];
    if (!entry.contains("position") || !entry.contains("score")) return std::nullopt;
    const auto position = whole_in_range(entry["position"], 1, POSITION_LIMIT);
    const auto score = whole_in_range(entry["score"], 0, SCORE_LIMIT);
    if (!position || !score) return std::nullopt;
    return ChallengeRank{*position, *score};
}

json mergeable_bests(const json& entries) {
    json kept = json::array();
    if (!entries.is_array()) return kept;
    for (const json& entry : entries) {
        if (!entry.is_object()) continue;
        const auto assisted = entry.find("assisted");
        const auto score = entry.find("score");
        if (assisted == entry.end() || !assisted->is_boolean() || score == entry.end() || !score->is_number())
            continue;
        const double points = score->get<double>();
        // Truncation and clamping happen in the profile; only a real, finite number gets that far.
        if (!std::isfinite(points) || points < 0 || points > 1e12) continue;
        // The entry is kept whole with its score as received, unlike in confirmed_entry.
        kept.push_back(entry);
    }
    return kept;
}

}  // namespace solvane

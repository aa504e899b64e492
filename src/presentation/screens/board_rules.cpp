/*
 * Works out the leaderboard's texts, colours, tiles and buttons from plain values, keeping no
 * state between calls. The summary and the tiles both read the tab's places, where no list at all
 * differs from an empty one: the first means rankings could not be shown, the second that nobody
 * is on the board. The lines return an empty string when they have nothing to say.
 */
#include "presentation/screens/board_rules.h"

namespace solvane {

namespace {

const Color GOLD = Color::hex(0xffd000);
const Color MUTED = Color::hex(0xd4d1ed);
const Color GREEN = Color::hex(0x00e639);

bool starts_with(const std::string& text, const std::string& prefix) {
    // compare stops at the end of a shorter text, which then simply does not match.
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string board_tab_key(bool assisted) { return assisted ? "true" : "false"; }

std::string board_summary(const BoardTab& tab) {
    if (tab.places) {
        std::string summary = tab.assisted ? "Rewind runs" : "Standard runs";
        summary += " · ";
        // Loading is named before live, so places already held stay on show under "Refreshing…".
        summary += tab.loading ? "Refreshing…" : tab.live ? "Live, provisional" : "Saved rankings";
        // Only a live empty list invites a first score; an empty saved one may be out of date.
        if (tab.places->empty() && tab.live) summary += "\nThe leaderboard is open. Run to set the first score.";
        return summary;
    }
    if (tab.loading) return "Loading rankings…";
    return "Rankings unavailable. Your personal bests are saved.";
}

Color medal_colour(std::size_t index) {
    switch (index) {
        case 0: return GOLD;
        case 1: return Color::hex(0xd6d5f0);
        case 2: return Color::hex(0xefac76);
        default: return MUTED;
    }
}

std::vector<BoardTile> board_tiles(const BoardTab& tab, const std::string& challenger) {
    std::vector<BoardTile> tiles;
    if (!tab.places) return tiles;
    const BoardPlaces& places = *tab.places;
    for (std::size_t i = 0; i < places.size() && i < BOARD_PLACES; ++i) {
        const std::optional<BoardRow>& row = places[i];
        if (!row) continue;
        // The row's own position wins over its index, which only fills in when none is given:
        // index 3 then shows "4".
        const std::int64_t place = row->position.value_or(static_cast<std::int64_t>(i) + 1);
        BoardTile tile;
        tile.index = i;
        tile.place = place <= 3 ? "★ " + std::to_string(place) : std::to_string(place);
        tile.alias = row->alias;
        tile.score = std::to_string(row->score);
        // Colour goes by index and not by the number shown: a row at index 1 with position 1 reads
        // "★ 1" but takes the second medal colour.
        tile.medal = medal_colour(i);
        // The challenger's row stands out in green. The empty check keeps a row with an empty
        // alias from being marked when there is no challenger.
        tile.border = !challenger.empty() && row->alias == challenger ? GREEN : tile.medal.darkened(0.3f);
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::string welcome_line(const std::string& status, const std::string& runner_id, const std::string& alias) {
    // The greeting hangs on the opening words of the status text, curly apostrophe included. If
    // that wording changes elsewhere, the greeting disappears without an error.
    if (!starts_with(status, "You’re in") || runner_id.empty()) return {};
    // A name the server has not confirmed yet leaves the greeting without one.
    return alias.empty() ? "Welcome! Find your Runner ID in My account."
                         : "Welcome, " + alias + "! Find your Runner ID in My account.";
}

std::string challenge_line(const std::string& challenger, const std::optional<ChallengeRank>& rank) {
    if (challenger.empty()) return {};
    // Until a rank is known the line names the challenger alone, with no position or score.
    if (!rank) return "⚑  Challenge from " + challenger;
    return "⚑  " + challenger + "   ·   #" + std::to_string(rank->position) + "   ·   " +
           std::to_string(rank->score) + " points";
}

std::string standings_line(std::int64_t ranked_best) { return "Your best  " + std::to_string(ranked_best); }

BoardButtons board_buttons(bool configured, bool assisted, bool signed_in, bool registration_enabled,
                           bool challenge_copied) {
    BoardButtons buttons;
    if (configured) {
        // The flags are opposites, so exactly one tab is marked, the one being shown.
        buttons.tabs = {{"Standard", "ranked_standard", !assisted}, {"With Rewind", "ranked_rewind", assisted}};
        buttons.challenge = challenge_copied ? ScreenButton{"Challenge copied!", "share_challenge"}
                                             : ScreenButton{"⚑  Challenge a Friend", "share_challenge"};
    }
    buttons.account = {signed_in ? "My account" : "Sign In", "account", true};
    // Without a usable backend there is nothing to sign up to, whatever the switch says.
    if (configured && registration_enabled && !signed_in) buttons.create_account = ScreenButton{"Create an account", "join_rank", true};
    // This rests on the sign-in alone, unlike the challenge button, which needs a configured
    // backend.
    if (signed_in) buttons.play = ScreenButton{"▶  Play now!", "play", true};
    return buttons;
}

}  // namespace solvane

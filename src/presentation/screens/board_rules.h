// What the leaderboard shows, decided from the online client's state alone: the summary
// line, the ten places with their medal colours, the challenge and welcome lines and the
// buttons. Rows from the server or the cache are shown only through the checked entries.
#pragma once

#include "infrastructure/online/online_views.h"
#include "platform/gfx/color.h"
#include "presentation/screens/screen_button.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solvane {

inline constexpr std::size_t BOARD_PLACES = 10;

// "true" for the rewind tab, "false" for the standard one.
std::string board_tab_key(bool assisted);
std::string board_summary(const BoardTab& tab);

Color medal_colour(std::size_t index);

struct BoardTile {
    std::size_t index = 0;  // the entry's index in the list; the medal follows it
    std::string place;      // "★ 1" to "★ 3", else the bare number
    std::string alias;
    std::string score;
    Color medal;
    Color border;
};

// One tile per showable entry among the first ten; a damaged entry is skipped and still
// takes its place.
std::vector<BoardTile> board_tiles(const BoardTab& tab, const std::string& challenger);

// Empty unless the last sign-up just succeeded and a Runner ID is known.
std::string welcome_line(const std::string& status, const std::string& runner_id, const std::string& alias);
// Empty without a challenger.
std::string challenge_line(const std::string& challenger, const std::optional<ChallengeRank>& rank);
std::string standings_line(std::int64_t ranked_best);

struct BoardButtons {
    std::vector<ScreenButton> tabs;  // "Standard" and "With Rewind", only with a backend
    std::optional<ScreenButton> challenge;
    ScreenButton account;
    std::optional<ScreenButton> create_account;
    std::optional<ScreenButton> play;  // signed in: the way on from the board is a run
};

BoardButtons board_buttons(bool configured, bool assisted, bool signed_in, bool registration_enabled,
                           bool challenge_copied);

}  // namespace solvane

/*
 * Checks how stored leaderboard data becomes the summary, tiles, lines and buttons of the board
 * screen. The tile tests send JSON rows through tab_of, which stores them under the standard tab's
 * key and reads them back with board_places, and then hand the tab to board_tiles. The remaining
 * rules take plain values and are called directly. Several rows are damaged on purpose, to fix
 * which entries are dropped and what place the others keep.
 */
#include <gtest/gtest.h>

#include "presentation/screens/board_rules.h"

#include "infrastructure/online/server_numbers.h"

namespace solvane {
namespace {

using nlohmann::json;

// The standard tab holding these rows, as the online client gives it.
BoardTab tab_of(const json& rows) { return {false, board_places(json{{"false", rows}}, false), false, false}; }

// Scores fall from 5000 to 3900 and positions run from 1 to 12, so the list is two entries longer
// than the board shows.
json twelve_entries() {
    json rows = json::array();
    for (int i = 0; i < 12; ++i) {
        rows.push_back({{"alias", "Runner " + std::to_string(i + 1)}, {"score", 5000 - 100 * i}, {"position", i + 1}});
    }
    return rows;
}

// A null rows pointer means nothing is stored, which is different from an empty list. With a list
// present, loading wins over live, and live over saved. The invitation to set the first score is
// added only when the empty list is live, since a saved empty list may be out of date.
TEST(BoardRules, SummaryFollowsStoredRowsThenLoading) {
    const json some = json::array({{{"alias", "Ravu"}, {"score", 10}}});
    const json none = json::array();
    struct Case { bool assisted; const json* rows; bool loading; bool live; const char* summary; };
    for (const Case& c : {
             Case{false, &some, false, false, "Standard runs · Saved rankings"},
             {true, &some, false, false, "Rewind runs · Saved rankings"},
             {false, &some, true, false, "Standard runs · Refreshing…"},
             {false, &some, true, true, "Standard runs · Refreshing…"},
             {true, &some, false, true, "Rewind runs · Live, provisional"},
             {false, &none, false, true,
              "Standard runs · Live, provisional\nThe leaderboard is open. Run to set the first score."},
             {false, &none, false, false, "Standard runs · Saved rankings"},
             {false, nullptr, true, false, "Loading rankings…"},
             {false, nullptr, false, false, "Rankings unavailable. Your personal bests are saved."},
         }) {
        SCOPED_TRACE(c.summary);
        // The rows always go through the standard tab's key; assisted is set on the next line and
        // here changes only the label.
        const std::optional<BoardPlaces> places = c.rows ? tab_of(*c.rows).places : std::nullopt;
        EXPECT_EQ(board_summary(BoardTab{c.assisted, places, c.loading, c.live}), c.summary);
    }
}

// An empty list counts as stored. A value that is not a list, a missing key and a board that is
// not an object all give nothing.
TEST(BoardRules, OnlyAListStoredUnderTheTabCounts) {
    const json board = {{"false", json::array()}, {"true", "not a list"}};
    EXPECT_TRUE(board_places(board, false));
    EXPECT_FALSE(board_places(board, true));
    EXPECT_FALSE(board_places(json::object(), false));
    EXPECT_FALSE(board_places(json::array(), false));
}

TEST(BoardRules, TwelveEntriesMakeTenTiles) {
    const json rows = twelve_entries();
    const std::vector<BoardTile> tiles = board_tiles(tab_of(rows), "");
    ASSERT_EQ(tiles.size(), 10u);
    EXPECT_EQ(tiles.back().alias, "Runner 10");
}

// The ten-entry limit counts the damaged entry as well, so nine tiles remain and Runner 11 does
// not move up. Runner 3 keeps index 2 and with it the third medal colour.
TEST(BoardRules, ADamagedEntryIsSkippedAndKeepsItsPlace) {
    json rows = twelve_entries();
    rows[1].erase("alias");
    const std::vector<BoardTile> tiles = board_tiles(tab_of(rows), "");
    ASSERT_EQ(tiles.size(), 9u);
    EXPECT_EQ(tiles[0].alias, "Runner 1");
    EXPECT_EQ(tiles[1].alias, "Runner 3");
    EXPECT_EQ(tiles[1].index, 2u);
    EXPECT_EQ(tiles[1].medal, Color::hex(0xefac76));
    EXPECT_EQ(tiles.back().alias, "Runner 10");
}

// The place shown is the stored position, or the row number when there is none: Kito, second in
// the list, gets 2 and Dalune, fifth, gets 5. The medal colour follows the row instead, so Ravu
// has the first colour despite position 2.
TEST(BoardRules, PlacesAndMedals) {
    const json rows = json::parse(R"([
        {"alias":"Ravu","score":900,"position":2},
        {"alias":"Kito","score":800},
        {"alias":"Ozi","score":700},
        {"alias":"Miruva","score":600,"position":12},
        {"alias":"Dalune","score":500}
    ])");
    const std::vector<BoardTile> tiles = board_tiles(tab_of(rows), "");
    struct Case { const char* place; const char* score; Color medal; };
    const Case cases[] = {{"★ 2", "900", Color::hex(0xffd000)},
                          {"★ 2", "800", Color::hex(0xd6d5f0)},
                          {"★ 3", "700", Color::hex(0xefac76)},
                          {"12", "600", Color::hex(0xd4d1ed)},
                          {"5", "500", Color::hex(0xd4d1ed)}};
    // Must be an assertion that stops the test, because the loop indexes both arrays by the same
    // number.
    ASSERT_EQ(tiles.size(), std::size(cases));
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tiles[i].place, cases[i].place);
        EXPECT_EQ(tiles[i].score, cases[i].score);
        EXPECT_EQ(tiles[i].medal, cases[i].medal);
        EXPECT_EQ(tiles[i].border, cases[i].medal.darkened(0.3f));
    }
}

// Only the tile whose alias is the challenger's name changes; without a match the second tile
// would have its darkened medal colour.
TEST(BoardRules, TheChallengersTileHasAGreenBorder) {
    const json rows = json::parse(R"([{"alias":"Ravu","score":900},{"alias":"Kito Lan","score":800}])");
    const std::vector<BoardTile> tiles = board_tiles(tab_of(rows), "Kito Lan");
    EXPECT_EQ(tiles[0].border, Color::hex(0xffd000).darkened(0.3f));
    EXPECT_EQ(tiles[1].border, Color::hex(0x00e639));
}

// Two of the nine rows remain. Control characters or markup in a name, a score that is huge,
// negative or fractional, and a position that is huge or a string each drop the row. A null
// position counts as missing, so Nulled, at index 2, gets place 3. Last stands ninth but keeps its
// own position, 10.
TEST(BoardRules, AHostileReplyIsShownSafelyOrSkipped) {
    const json rows = json::parse(R"([
        {"alias":"Evil\u0007\nName","score":900},
        {"alias":"Big","score":1e300},
        {"alias":"Nulled","score":700,"position":null},
        {"alias":"Minus","score":-5},
        {"alias":"Half","score":600.5},
        {"alias":"Far","score":500,"position":1e300},
        {"alias":"<b>bold</b>","score":400},
        {"alias":"Fine","score":300,"position":"7"},
        {"alias":"Last","score":200,"position":10}
    ])");
    const std::vector<BoardTile> tiles = board_tiles(tab_of(rows), "");
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].alias, "Nulled");
    EXPECT_EQ(tiles[0].place, "★ 3");
    EXPECT_EQ(tiles[1].alias, "Last");
    EXPECT_EQ(tiles[1].place, "10");
}

// The welcome needs both a sign-up status and a Runner ID. The shortened status is accepted too,
// so the full sentence is not required. Without a name the greeting simply omits it.
TEST(BoardRules, WelcomeAndChallengeLines) {
    EXPECT_EQ(welcome_line("You’re in! Save your Runner ID and password for your next device.", "SV-ABCDEFGHIJKL", "Ravu"),
              "Welcome, Ravu! Find your Runner ID in My account.");
    EXPECT_EQ(welcome_line("You’re in! Save…", "SV-ABCDEFGHIJKL", ""), "Welcome! Find your Runner ID in My account.");
    EXPECT_EQ(welcome_line("Signed in.", "SV-ABCDEFGHIJKL", "Ravu"), "");
    EXPECT_EQ(welcome_line("You’re in! Save…", "", "Ravu"), "");

    // Without a challenger's name there is no line, even when a rank is given.
    EXPECT_EQ(challenge_line("", ChallengeRank{3, 700}), "");
    EXPECT_EQ(challenge_line("Kito", std::nullopt), "⚑  Challenge from Kito");
    EXPECT_EQ(challenge_line("Kito", ChallengeRank{3, 700}), "⚑  Kito   ·   #3   ·   700 points");
    EXPECT_EQ(standings_line(1200), "Your best  1200");
}

// Offline differs from the call that does offer "Create an account" only in its first flag, so
// that flag alone removes the button. The member differs from that same call only in the third
// flag, which removes it as well and turns "Sign In" into "My account".
TEST(BoardRules, Buttons) {
    const BoardButtons offline = board_buttons(false, false, false, true, false);
    EXPECT_TRUE(offline.tabs.empty());
    EXPECT_FALSE(offline.challenge);
    EXPECT_EQ(offline.account, (ScreenButton{"Sign In", "account", true}));
    EXPECT_FALSE(offline.create_account);

    const BoardButtons guest = board_buttons(true, true, false, false, true);
    // The size is asserted before the tabs are indexed. The last flag chooses which of the two is
    // primary: With Rewind here, Standard for the member below.
    ASSERT_EQ(guest.tabs.size(), 2u);
    EXPECT_EQ(guest.tabs[0], (ScreenButton{"Standard", "ranked_standard", false}));
    EXPECT_EQ(guest.tabs[1], (ScreenButton{"With Rewind", "ranked_rewind", true}));
    EXPECT_EQ(guest.challenge->text, "Challenge copied!");
    EXPECT_FALSE(guest.create_account);
    EXPECT_EQ(board_buttons(true, false, false, true, false).create_account,
              (ScreenButton{"Create an account", "join_rank", true}));

    const BoardButtons member = board_buttons(true, false, true, true, false);
    EXPECT_TRUE(member.tabs[0].primary);
    EXPECT_EQ(member.challenge, (ScreenButton{"⚑  Challenge a Friend", "share_challenge"}));
    EXPECT_EQ(member.account.text, "My account");
    EXPECT_FALSE(member.create_account);
    // Signed in, the board's way on is a run; a guest's is the account.
    EXPECT_EQ(member.play, (ScreenButton{"▶  Play now!", "play", true}));
    EXPECT_FALSE(offline.play);
    EXPECT_FALSE(guest.play);
}

}  // namespace
}  // namespace solvane

// The leaderboard: the summary, the two tabs, the player's best and the top ten in a scroll
// list that reopens each tab where the player left it.
#include "presentation/screens/device_prompts.h"
#include "presentation/screens/tovrin_screens.h"

#include "presentation/screens/board_rules.h"

namespace solvane {

namespace {

constexpr float TILE_HEIGHT = 62, PLACE_WIDTH = 40;

}  // namespace

ui::ScrollList* TovrinScreens::leaderboard(const TovrinProfile& profile, const SolvaneOnline& online, bool challenge_copied,
                                const std::string& challenger, const std::optional<ChallengeRank>& challenger_rank) {
    const BoardTab tab = online.board_tab();
    const bool assisted = tab.assisted;
    view.bottom_panel("", "Leaderboard", board_summary(tab));
    // Stretched over the screen: the standings get all the height there is.
    view.stretch_panel({17, 32, 17, 24});

    add_line(welcome_line(online.status(), online.crew_id(), online.display_alias()), 15, TovrinHud::GOLD);
    add_line(challenge_line(challenger, challenger_rank), 17, TovrinHud::GOLD);

    const BoardButtons buttons =
        board_buttons(online.configured(), assisted, online.is_signed_in(), online.registration_enabled(),
                      challenge_copied);
    if (!buttons.tabs.empty()) {
        ui::Row* tabs = view.line(*view.stack(), 9);
        for (const ScreenButton& tab : buttons.tabs) add_wide_button(*tabs, tab);
    }

    ui::Row* standings = view.line(*view.stack(), 9);
    ui::Label* best = standings->adopt(view.label(standings_line(profile.ranked_best(assisted)), 17, TovrinHud::GOLD, false));
    best->look.wrap = false;
    best->expand_h = true;
    ui::Label* hint = standings->adopt(view.label(device_prompt("Swipe to browse", handheld), 15, TovrinHud::MUTED, false));
    hint->look.wrap = false;
    hint->look.align = ui::TextAlign::RIGHT;
    hint->opacity = 0;  // shown only while the list overflows, without moving anything

    ui::ScrollList* standings_list = view.stack()->add<ui::ScrollList>("leaderboard/" + board_tab_key(assisted));
    standings_list->expand_v = true;
    standings_list->tooltip = "Leaderboard standings";
    ui::Column* list = standings_list->add<TileColumns>(6);
    const std::vector<BoardTile> tiles = board_tiles(tab, challenger);
    // An empty list is nothing to see, so the keys pass it by.
    standings_list->focusable = !tiles.empty();
    for (const BoardTile& tile : tiles) {
        ui::Panel* card = list->add<ui::Panel>(TovrinHud::style(TovrinHud::NIGHT, tile.border, 13, 5));
        card->min_size.y = TILE_HEIGHT;
        card->mouse_filter = ui::MouseFilter::PASS;
        ui::Row* row = view.line(*card, 9);
        row->align_v = ui::Align::CENTER;
        ui::Label* place = row->adopt(view.label(tile.place, 18, tile.medal, false));
        place->min_size.x = PLACE_WIDTH;
        place->look.wrap = false;
        ui::Label* alias = row->adopt(view.label(tile.alias, 20, TovrinHud::TEXT, false));
        alias->look.wrap = false;
        alias->expand_h = true;
        ui::Label* score = row->adopt(view.label(tile.score, 24, tile.medal, false));
        score->look.align = ui::TextAlign::RIGHT;
        score->look.wrap = false;
    }

    standings_list->on_range_changed = [hint](float range) {
        hint->opacity = range > 1 ? 1.0f : 0.0f;
        hint->redraw();
    };

    // Under the list in a column, or side by side on a wide screen.
    auto* under = view.stack()->add<RowWhenWide>(9);
    const auto place = [this, under](const ScreenButton& b) {
        under->adopt(view.button(b.text, b.action, b.primary, b.accent, b.click))->disabled = b.disabled;
    };
    if (buttons.challenge) place(*buttons.challenge);
    ui::Row* bottom = view.line(*under, 9);
    add_wide_button(*bottom, {"Home", "home"});
    add_wide_button(*bottom, buttons.account);
    if (buttons.create_account) place(*buttons.create_account);
    if (buttons.play) place(*buttons.play);
    return standings_list;
}

}  // namespace solvane

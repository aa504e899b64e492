// The hero lineup and the hero shop over the street, the sales contact and the gear shop.
#include "presentation/screens/tovrin_screens.h"

#include "presentation/screens/hero_rules.h"

#include <algorithm>

namespace solvane {

namespace {

// Gathers in one place what the lineup and the shop both ask of the profile. The water is the
// whole wallet, not something that belongs to this hero.
HeroStanding standing_of(const TovrinProfile& profile, std::size_t index) {
    const TovrinHero& hero = TovrinHeroes::ALL[index % TovrinHeroes::ALL.size()];
    return {profile.owns(hero.id), profile.selected_hero() == hero.id, profile.water()};
}

}  // namespace

void TovrinScreens::heroes(const TovrinProfile& profile, std::size_t index, const std::string& notice) {
    // Reduced before the direct table access below, which does no wrapping of its own.
    index %= TovrinHeroes::ALL.size();
    const TovrinHero& hero = TovrinHeroes::ALL[index];
    const HeroStanding standing = standing_of(profile, index);
    view.reset_overlay(false);
    view.dock(32);
    view.fill_header("HERO LINEUP", std::string(hero.name), lineup_heading(index, standing, notice));
    add_line(std::string(hero.bio), 16, TovrinHud::MUTED);
    ui::Row* browse = view.line(*view.stack(), 9);
    // Both neighbours share one row, so each press moves one hero back or forward and the wrapped
    // index keeps both buttons present at the ends of the table.
    add_wide_button(*browse, lineup_previous(index));
    add_wide_button(*browse, lineup_next(index));
    // A hero that is neither owned nor unlockable with water has no action, and the screen then
    // goes straight from the browse row to Home.
    if (const std::optional<ScreenButton> action = lineup_action(index, standing)) add(*action);
    add({"Home", "home"});
}

void TovrinScreens::hero_shop(const TovrinProfile& profile, std::size_t index) {
    index %= TovrinHeroes::ALL.size();
    const TovrinHero& hero = TovrinHeroes::ALL[index];
    view.reset_overlay(false);
    view.dock(32);

    // The title and the wallet are adopted by the menu rather than the stack, so they are placed
    // by offsets and do not move with the hero's lines below.
    ui::Label* title = view.menu()->adopt(view.label("Hero Shop", 39, TovrinHud::GREEN, true));
    title->look.wrap = false;
    title->offsets = {23, 44, 0, 0};
    ui::Label* wallet = view.menu()->adopt(view.label("◆  " + std::to_string(profile.water()) + " water", 17,
                                                    TovrinHud::GOLD, true));
    wallet->look.align = ui::TextAlign::RIGHT;
    wallet->anchors = {1, 0, 1, 0};
    // Both horizontal anchors sit on the right edge, so the label is a box 125 wide that ends 23
    // before that edge, matching the title's 23 on the left.
    wallet->offsets = {-23 - 125, 60, -23, 0};

    add_line(std::string(hero.badge), 13, Color::hex(hero.coat).lightened(0.28f));
    add_line(std::string(hero.name), 35, TovrinHud::TEXT);
    add_line(std::string(hero.bio), 17, TovrinHud::MUTED);
    ui::Row* pages = view.line(*view.stack(), 9);
    add_wide_button(*pages, {"‹  Previous", "shop_previous"});
    ui::Label* page = pages->adopt(view.label(shop_page(index), 17, TovrinHud::GOLD, false));
    page->look.wrap = false;
    page->align_v = ui::Align::CENTER;
    add_wide_button(*pages, {"Next  ›", "shop_next"});
    // The list can be empty, for a hero not owned that has neither kind of price; the page row and
    // the bottom row still let the player move on.
    for (const ScreenButton& button : shop_buttons(index, standing_of(profile, index))) add(button);
    ui::Row* bottom = view.line(*view.stack(), 9);
    add_wide_button(*bottom, {"Home", "home"});
    add_wide_button(*bottom, {"Gear", "gear_shop"});
}

void TovrinScreens::sales(const TovrinHero& hero, bool copied) {
    const PanelView panel = sales_view(hero, copied);
    view.bottom_panel(panel.kicker, panel.title, panel.text);
    // Added between the panel's header and its buttons, which is why this screen builds the panel
    // step by step instead of handing the view over whole.
    add_line(sales_price(hero), 21, TovrinHud::GOLD);
    add_line("For school, team or event enquiries.", 17, TovrinHud::GOLD);
    for (const ScreenButton& button : panel.buttons) add(button);
}

void TovrinScreens::gear_shop(const TovrinProfile& profile, const std::string& notice) {
    // Capturing the profile by reference is sound because `gear_view` calls the lambda only while
    // it builds the list, and the returned view holds finished buttons.
    show_panel(gear_view(profile.water(), [&profile](std::string_view id) { return profile.has_gear(id); }, notice));
}

}  // namespace solvane

// The home screen: the logo with the heart, the wallet, the hero plate, the play button and the
// navigation, over the street showcase. Rebuilt from nothing each time the game comes home.
#include <cstdio>

#include "presentation/hud/tovrin_hud.h"
#include "platform/ui/image.h"

namespace solvane {
namespace {

// The cast makes the argument match %lld on platforms where the 64-bit type is a plain long. The
// longest value, with its minus sign, takes 20 characters and the ending zero, so 24 are enough.
std::string number(std::int64_t n) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(n));
    return text;
}

}  // namespace

// Builds two columns on the frame: the title with the wallet hangs from the top, and stack_ with
// the hero plate and the buttons stands at the bottom. Rows appear in the order they are added, so
// moving a block here moves it on the screen.
void TovrinHud::show_home(const TovrinProfile& profile, const TovrinHero& hero, bool update_ready) {
    reset_overlay(false);
    auto* title = frame_->add<ui::Column>(10.0f);
    title->anchors = {0.0f, 0.0f, 1.0f, 0.0f};
    // Left, top, right and bottom, measured from the anchors: 18 in from each side and 44 down.
    // Top and bottom coincide, so the content sets the height.
    title->offsets = {18.0f, 44.0f, -18.0f, 44.0f};
    frame_->in_column(title, WideFrame::Place::TOP);
    ui::Row* logo_row = line(*title, 10.0f);
    logo_row->align_h = ui::Align::CENTER;
    auto* heart = logo_row->add<ui::Image>(heart_texture_);
    heart->min_size = {HEART_SIZE, HEART_SIZE};
    heart->align_v = ui::Align::CENTER;
    auto* logo = logo_row->adopt(label("Solvane", 50.0f, GREEN));
    logo->look.wrap = false;
    title->adopt(label("Drag the street to look around", 14.0f, TEXT))->look.align = ui::TextAlign::CENTER;
    ui::Row* wallet = line(*title, 8.0f);
    pill(*wallet, "◆ WATER", number(profile.water()));
    pill(*wallet, "↻ REWINDS", number(profile.stopwatches()));
    pill(*wallet, "★ LEAGUE BEST", number(profile.ranked_best(false)), true);

    // Kept in a member, unlike the title, because controls_top reads its upper edge to tell where
    // the street ends and the controls begin.
    stack_ = frame_->add<ui::Column>(11.0f);
    stack_->anchors = {0.0f, 1.0f, 1.0f, 1.0f};
    stack_->offsets = {23.0f, -27.0f, -23.0f, -27.0f};
    // Both vertical edges sit 27 above the bottom, so the column has to grow upwards. An optional
    // row then pushes the rows above it higher and leaves the navigation in place.
    stack_->grow_v = ui::Grow::BEGIN;
    frame_->in_column(stack_, WideFrame::Place::BOTTOM);
    auto* plate = stack_->add<ui::Panel>(style(NIGHT, EDGE, 17.0f, 8.0f));
    // The plate only shows text, so it takes no pointer.
    plate->mouse_filter = ui::MouseFilter::IGNORE;
    ui::Row* plate_row = line(*plate, 8.0f);
    auto* name = plate_row->adopt(label(hero.name, 27.0f, TEXT, false));
    // The name takes the spare width, which pushes the role to the right end of the plate.
    name->expand_h = true;
    name->look.wrap = false;
    auto* role = plate_row->adopt(label(hero.role, 16.0f, GOLD, false));
    role->look.wrap = false;
    if (!profile.warning().empty()) stack_->adopt(label(profile.warning(), 14.0f, TovrinArt::AMBER, false));
    auto* play = stack_->adopt(button("▶  Play now!", "play", true));
    play->min_size.y = 66.0f;
    play->set_font(display_font_, 33.0f);
    if (hero.id == "veska") add_button("Timebreaker practice", "veska_practice");
    stack_->adopt(label("BECOME A SOLVANE", 19.0f, GOLD))->look.align = ui::TextAlign::CENTER;
    stack_->adopt(label("Set your record. Challenge your friends.", 16.0f, TEXT))->look.align = ui::TextAlign::CENTER;
    stack_->adopt(button("★  JOIN THE LEADERBOARD", "join_home", false, ButtonAccent::GOLD));
    if (update_ready) add_button("↓  Game update available", "get_update");
    ui::Row* navigation = line(*stack_, 6.0f);
    struct Place { const char* text; const char* id; ButtonAccent accent; ClickSound click; };
    // Missions keeps the plain button sound, while the other three sound as a move between
    // screens. The line break in each text puts the sign above the word.
    const Place places[] = {{"✦\nHeroes", "heroes", ButtonAccent::HEROES, ClickSound::NAVIGATE},
                            {"⚑\nMissions", "mission", ButtonAccent::MISSIONS, ClickSound::BUTTON},
                            {"◆\nShop", "shop", ButtonAccent::SHOP, ClickSound::NAVIGATE},
                            {"⚙\nSettings", "settings", ButtonAccent::SETTINGS, ClickSound::NAVIGATE}};
    for (const auto& [text, id, accent, click] : places) {
        auto* b = navigation->adopt(button(text, id, false, accent, click));
        b->min_size.y = 57.0f;
        // All four expand, so they share the width of the row.
        b->expand_h = true;
    }
}

}  // namespace solvane

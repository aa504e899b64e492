// What the hero lineup's, the hero shop's and the gear shop's buttons do: browsing shows the
// hero on the street between its neighbours, choosing, unlocking and buying go through the
// profile, which changes nothing when it cannot save.
#include "presentation/shell/tovrin_shell.h"

#include <string_view>

#include "presentation/screens/hero_rules.h"

namespace solvane {

namespace {

constexpr std::string_view GEAR_PREFIX = "gear/";
// The hero shop opens on this hero. It is an int because the preview index is stepped below zero
// before it is wrapped.
constexpr int LAST_HERO = int(TovrinHeroes::ALL.size()) - 1;

// An id that is not in the list gives 0, the first hero.
int index_of(const std::string& id) {
    for (std::size_t i = 0; i < TovrinHeroes::ALL.size(); ++i) {
        if (TovrinHeroes::ALL[i].id == id) return int(i);
    }
    return 0;
}

}  // namespace

// Any index may be passed, since it is wrapped: with five heroes, -1 becomes 4 and 5 becomes 0.
// preview_hero_ must be set first, because previewed() reads it for the model to load.
void TovrinShell::show_heroes(int preview, const std::string& notice) {
    preview_hero_ = positive_mod(preview, int(TovrinHeroes::ALL.size()));
    screen_ = ScreenId::HEROES;
    load_hero(std::string(previewed().id));
    world_.street.lineup(preview_hero_);
    screens.heroes(*profile_, std::size_t(preview_hero_), notice);
}

void TovrinShell::show_shop(int preview) {
    preview_hero_ = positive_mod(preview, int(TovrinHeroes::ALL.size()));
    screen_ = ScreenId::SHOP;
    load_hero(std::string(previewed().id));
    world_.street.lineup(preview_hero_);
    screens.hero_shop(*profile_, std::size_t(preview_hero_));
}

// Does no range check of its own; it relies on show_heroes() and show_shop() storing a wrapped
// index.
const TovrinHero& TovrinShell::previewed() const { return TovrinHeroes::ALL[std::size_t(preview_hero_)]; }

// True means the id was recognised, even when the action was refused. The hero reference points
// into the fixed list, so it still names the same hero after a show call moves the preview.
bool TovrinShell::hero_action(const std::string& id) {
    const TovrinHero& hero = previewed();
    if (id == "heroes") {
        show_heroes(index_of(profile_->selected_hero()));
    } else if (id == "hero_previous" || id == "hero_next") {
        show_heroes(preview_hero_ + (id == "hero_next" ? 1 : -1));
    } else if (id == "hero_select") {
        if (profile_->select_hero(std::string(hero.id))) {
            play_sound("select");
            trace("HERO " + std::string(hero.id));
            show_home();
        } else {
            // The same hero stays in preview, so the player can try again from where they were.
            show_heroes(preview_hero_, "Could not save your selection.");
        }
    } else if (id == "hero_unlock") {
        const bool bought = profile_->buy(std::string(hero.id), true);
        if (bought) play_sound("unlock");
        show_heroes(preview_hero_, bought ? "" : "Could not complete the unlock.");
    } else if (id == "shop") {
        show_shop(LAST_HERO);
    } else if (id == "shop_back") {
        // Returns to the hero last previewed, where "shop" starts at the last one.
        show_shop(preview_hero_);
    } else if (id == "shop_previous" || id == "shop_next") {
        show_shop(preview_hero_ + (id == "shop_next" ? 1 : -1));
    } else if (id == "shop_equip") {
        if (profile_->select_hero(std::string(hero.id))) play_sound("select");
        show_shop(preview_hero_);
    } else if (id == "shop_unlock") {
        if (profile_->buy(std::string(hero.id), true)) play_sound("unlock");
        show_shop(preview_hero_);
    } else if (id == "buy_now") {
        // A hero without a price or already owned has no sales screen, so the press is taken and
        // nothing changes.
        if (hero.usd.empty() || profile_->owns(hero.id)) return true;
        screen_ = ScreenId::SALES;
        screens.sales(hero, false);
    } else if (id == "sales_copy") {
        if (screen_ != ScreenId::SALES || hero.usd.empty()) return true;
        std::string error;
        // The screen is redrawn as copied only after the clipboard has accepted the text.
        if (services_.clipboard && services_.clipboard->set_text(sales_enquiry(hero), error)) screens.sales(hero, true);
    } else if (id == "gear_shop") {
        screen_ = ScreenId::GEAR_SHOP;
        screens.gear_shop(*profile_, "");
    } else if (id.compare(0, GEAR_PREFIX.size(), GEAR_PREFIX) == 0) {
        // What follows the prefix is the item's id: "gear/cap" gives "cap". An id that is not
        // found changes nothing but still counts as handled.
        const std::string_view item = std::string_view(id).substr(GEAR_PREFIX.size());
        if (const TovrinGearItem* gear = TovrinGear::find(item)) {
            const bool bought = profile_->buy(std::string(gear->id), false);
            // Loads the selected hero, not the previewed one, whether or not the purchase went
            // through.
            load_hero(profile_->selected_hero());
            screen_ = ScreenId::GEAR_SHOP;
            screens.gear_shop(*profile_, bought ? "Gear equipped." : "Could not complete the unlock.");
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace solvane

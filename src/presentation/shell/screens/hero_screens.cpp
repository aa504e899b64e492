/*
 * Handles browsing, choosing and buying heroes and gear. The lineup, the hero shop and the enquiry
 * share one previewed hero, which the shell holds, so moving to another of these screens keeps the
 * same hero in view. Most actions change the profile or the preview and then open their screen
 * again, and its enter() draws from the new state. Whatever enter() reads, such as a notice, must
 * therefore be set before the screen is opened.
 */
#include "presentation/shell/screens/hero_screens.h"

#include <string_view>

#include "content/gear.h"
#include "content/heroes.h"
#include "presentation/screens/hero_rules.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

constexpr std::string_view GEAR_PREFIX = "gear/";
// The size becomes an int before 1 is taken off, which keeps the arithmetic signed; a catalogue of
// 5 heroes gives 4.
constexpr int LAST_HERO = int(TovrinHeroes::ALL.size()) - 1;

// An id that is not in the catalogue gives 0, so the lineup still has a hero to open on.
int index_of(const std::string& id) {
    for (std::size_t i = 0; i < TovrinHeroes::ALL.size(); ++i) {
        if (TovrinHeroes::ALL[i].id == id) return int(i);
    }
    return 0;
}

// The previewed hero dressed and standing between its neighbours on the street.
void stage_preview(TovrinShell& shell) {
    shell.load_hero(std::string(shell.previewed().id));
    shell.world().street.lineup(shell.preview_hero());
}

}  // namespace

// The preview and the notice are set first because opening the screen draws both. Showing the
// lineup again while it is up does not leave it, so the new notice survives until another screen
// takes over.
void HeroesScreen::show(int preview, const std::string& notice) {
    shell_.set_preview_hero(preview);
    notice_ = notice;
    shell_.open_screen(ScreenId::HEROES);
}

void HeroesScreen::enter() {
    stage_preview(shell_);
    shell_.screens.heroes(shell_.profile(), std::size_t(shell_.preview_hero()), notice_);
}

bool HeroesScreen::act(const std::string& id) {
    TovrinProfile& profile = shell_.profile();
    const TovrinHero& hero = shell_.previewed();
    if (id == "heroes") {
        show(index_of(profile.selected_hero()));
    } else if (id == "hero_previous" || id == "hero_next") {
        // No range check is needed here: from hero 0, "hero_previous" asks for -1, which wraps
        // around to the last hero.
        show(shell_.preview_hero() + (id == "hero_next" ? 1 : -1));
    } else if (id == "hero_select") {
        if (profile.select_hero(std::string(hero.id))) {
            shell_.play_sound("select");
            shell_.trace("HERO " + std::string(hero.id));
            shell_.show_home();
        } else {
            show(shell_.preview_hero(), "Could not save your selection.");
        }
    } else if (id == "hero_unlock") {
        const bool bought = profile.buy(std::string(hero.id), true);
        if (bought) shell_.play_sound("unlock");
        show(shell_.preview_hero(), bought ? "" : "Could not complete the unlock.");
    } else {
        return false;
    }
    return true;
}

void ShopScreen::show(int preview) {
    shell_.set_preview_hero(preview);
    shell_.open_screen(ScreenId::SHOP);
}

void ShopScreen::enter() {
    stage_preview(shell_);
    shell_.screens.hero_shop(shell_.profile(), std::size_t(shell_.preview_hero()));
}

// Opened from the menus the shop starts on the last hero, while "shop_back" returns to the one in
// view. A failed choice or unlock gives no notice: the sound is skipped and the same hero is drawn
// again.
bool ShopScreen::act(const std::string& id) {
    TovrinProfile& profile = shell_.profile();
    const TovrinHero& hero = shell_.previewed();
    const int preview = shell_.preview_hero();
    if (id == "shop") {
        show(LAST_HERO);
    } else if (id == "shop_back") {
        show(preview);
    } else if (id == "shop_previous" || id == "shop_next") {
        show(preview + (id == "shop_next" ? 1 : -1));
    } else if (id == "shop_equip") {
        if (profile.select_hero(std::string(hero.id))) shell_.play_sound("select");
        show(preview);
    } else if (id == "shop_unlock") {
        if (profile.buy(std::string(hero.id), true)) shell_.play_sound("unlock");
        show(preview);
    } else {
        return false;
    }
    return true;
}

void SalesScreen::enter() { shell_.screens.sales(shell_.previewed(), copied_); }

bool SalesScreen::act(const std::string& id) {
    const TovrinHero& hero = shell_.previewed();
    if (id == "buy_now") {
        // Only a hero with a `usd` value that the player does not own has an enquiry to open;
        // otherwise the action is taken without effect.
        if (hero.usd.empty() || shell_.profile().owns(hero.id)) return true;
        copied_ = false;
        shell_.open_screen(ScreenId::SALES);
    } else if (id == "sales_copy") {
        // The copy counts only while the enquiry is on screen, so the text copied is for the hero
        // the player sees.
        if (shell_.screen() != ScreenId::SALES || hero.usd.empty()) return true;
        Clipboard* clipboard = shell_.clipboard();
        std::string error;
        if (clipboard && clipboard->set_text(sales_enquiry(hero), error)) {
            copied_ = true;
            // Draws the screen again in place to show that the copy was made; a failed copy leaves
            // it as it was.
            enter();
        }
    } else {
        return false;
    }
    return true;
}

void GearShopScreen::enter() { shell_.screens.gear_shop(shell_.profile(), notice_); }

bool GearShopScreen::act(const std::string& id) {
    if (id == "gear_shop") {
        // Opening the shop from a menu drops the notice of an earlier purchase.
        notice_.clear();
    } else if (id.compare(0, GEAR_PREFIX.size(), GEAR_PREFIX) == 0) {
        // Only the part after the prefix is looked up, so "gear/x" searches for "x". An unknown
        // item is taken without effect.
        const TovrinGearItem* gear = TovrinGear::find(std::string_view(id).substr(GEAR_PREFIX.size()));
        if (!gear) return true;
        TovrinProfile& profile = shell_.profile();
        const bool bought = profile.buy(std::string(gear->id), false);
        // Follows buy(), so the selected hero is loaded from the profile as the purchase left it.
        shell_.load_hero(profile.selected_hero());
        notice_ = bought ? "Gear equipped." : "Could not complete the unlock.";
    } else {
        return false;
    }
    shell_.open_screen(ScreenId::GEAR_SHOP);
    return true;
}

}  // namespace solvane

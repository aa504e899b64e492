#include "presentation/shell/screens/home_screen.h"

#include <cstdio>

#include "content/heroes.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void HomeScreen::enter() {
    shell_.menu_scene();
    const TovrinProfile& profile = shell_.profile();
    shell_.hud.show_home(profile, TovrinHeroes::lookup(profile.selected_hero()), shell_.distribution().supported_update);
}

bool HomeScreen::act(const std::string& id) {
    if (id == "home") shell_.show_home();
    else if (id == "get_update") open_download_page();
    else return false;
    return true;
}

// The update is a download, so it is offered only where it costs the player no mobile data.
void HomeScreen::open_download_page() {
    TovrinDistribution& distribution = shell_.distribution();
    WebBrowser* browser = shell_.browser();
    if (!browser || distribution.origin().empty() || !distribution.on_wifi()) return;
    std::string error;
    if (!browser->open(distribution.origin() + "/get", error))
        std::fprintf(stderr, "The download page did not open: %s\n", error.c_str());
}

}  // namespace solvane

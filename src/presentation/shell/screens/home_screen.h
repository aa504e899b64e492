// The home screen over the street: the hero chosen, the wallet, the way into a run and the menus,
// and the download of a newer build where one is offered.
#pragma once

#include <string>

#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class HomeScreen final : public Screen {
public:
    explicit HomeScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;

private:
    void open_download_page();

    TovrinShell& shell_;
};

}  // namespace solvane

// A plain panel screen: the kit's modal panel with its header and the listed buttons in order.
#pragma once

#include <string>
#include <vector>

#include "presentation/screens/screen_button.h"

namespace solvane {

struct PanelView {
    std::string kicker, title, text;
    std::vector<ScreenButton> buttons;
};

}  // namespace solvane

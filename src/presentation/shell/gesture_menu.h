// Gestures on the menu screens: dragging over the street swings the home camera about the hero,
// and a sideways swipe over the street browses the heroes or the shop. Touches on the menu's own
// controls never count, so a swipe on a panel is left to the panel.
#pragma once

#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/window/window.h"
#include "presentation/shell/screen_id.h"

namespace solvane {

// Below this many pixels from the top the street shows between the header and the menu.
constexpr float STREET_AREA_TOP = 145.0f;

// Whether `at` lies on the street: below the header and above `controls_top`, the top edge of the
// menu's controls. Without controls nothing is known to be street, so nothing is.
bool world_touch(glm::vec2 at, std::optional<float> controls_top);

// The browsing action of a finished swipe `moved` on `screen`, or empty when it browses nothing.
std::string_view browse_action(glm::vec2 moved, ScreenId screen);

class MenuGesture {
public:
    static constexpr float BROWSE_PIXELS = 35.0f;
    static constexpr float BROWSE_DOMINANCE = 1.2f;
    static constexpr long long NO_FINGER = -1;

    struct Outcome {
        glm::vec2 drag{0.0f};     // the camera's drag, zero for none
        std::string_view action;  // an action to perform, empty for none
    };

    // One pointer event on `screen`; `controls_top` as for world_touch.
    Outcome handle(const AppEvent& event, ScreenId screen, std::optional<float> controls_top);
    void release() { menu_finger_ = NO_FINGER; }
    long long menu_finger() const { return menu_finger_; }

private:
    long long menu_finger_ = NO_FINGER;
    glm::vec2 menu_drag_start_{0.0f};
};

}  // namespace solvane

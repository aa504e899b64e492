/*
 * Turns pointer events on the menu screens into a camera drag or a browsing action. A finger is
 * followed from a press on the street until it lifts; the mouse is never followed, so it can drag
 * but not browse.
 */
#include "presentation/shell/gesture_menu.h"

#include <cmath>

namespace solvane {
namespace {

constexpr long long MOUSE = 0;

}  // namespace

bool world_touch(glm::vec2 at, std::optional<float> controls_top) {
    return controls_top && at.y > STREET_AREA_TOP && at.y < *controls_top;
}

std::string_view browse_action(glm::vec2 moved, ScreenId screen) {
    // A movement of (-50, 40) counts, as 50 exceeds both 35 and 1.2 * 40 = 48, and browses to the
    // next one.
    const bool sideways = std::abs(moved.x) > MenuGesture::BROWSE_PIXELS &&
                          std::abs(moved.x) > MenuGesture::BROWSE_DOMINANCE * std::abs(moved.y);
    if (!sideways) return {};
    const bool next = moved.x < 0.0f;  // the finger pulls the next one in from the right
    if (screen == ScreenId::HEROES) return next ? "hero_next" : "hero_previous";
    if (screen == ScreenId::SHOP) return next ? "shop_next" : "shop_previous";
    return {};
}

MenuGesture::Outcome MenuGesture::handle(const AppEvent& event, ScreenId screen,
                                         std::optional<float> controls_top) {
    const glm::vec2 at{event.x, event.y};
    const bool mouse = event.pointer == MOUSE;
    Outcome outcome;
    switch (event.type) {
        case AppEvent::Type::POINTER_MOVE: {
            if (screen != ScreenId::HOME) break;
            // A finger only has to start on the street and may drag on across the controls; the
            // mouse must be held and over the street at each move.
            const bool drags = mouse ? event.held && world_touch(at, controls_top) : event.pointer == menu_finger_;
            if (drags) outcome.drag = {event.dx, event.dy};
            break;
        }
        case AppEvent::Type::POINTER_DOWN:
            if (!mouse && menu_finger_ == NO_FINGER && world_touch(at, controls_top)) {
                menu_finger_ = event.pointer;
                menu_drag_start_ = at;
            }
            break;
        case AppEvent::Type::POINTER_UP:
            if (mouse || event.pointer != menu_finger_) break;
            menu_finger_ = NO_FINGER;
            if (!event.cancelled) outcome.action = browse_action(at - menu_drag_start_, screen);
            break;
        default: break;
    }
    return outcome;
}

}  // namespace solvane

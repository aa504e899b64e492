/*
 * Sends hand-made pointer events through MenuGesture, together with the current screen and the
 * height where the controls begin, and checks the outcome: the name of an action, a camera drag,
 * or neither. A finger that goes down over the street becomes the menu finger; its moves on the
 * home screen give drags, and its lift on the hero or shop screen may give a browsing action. The
 * mouse can drag without a press event before it, through the held flag. world_touch, which tells
 * street from header and controls, is checked by itself first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/shell/gesture_menu.h"

namespace solvane {
namespace {

// y grows down the screen, so larger values than this lie on the controls and smaller ones on the
// street or the header.
constexpr float PANEL_TOP = 600.0f;

TEST(MenuGesture, TheStreetLiesBetweenTheHeaderAndTheControls) {
    struct Case { float y; std::optional<float> controls_top; bool street; };
    // The upper edge belongs to the street and the lower one doesn't: 146 and 599 count, 145 and
    // 600 don't. Without a known top of the controls no touch counts as on the street, even at 300
    // in the middle.
    for (const Case& c : {Case{100.0f, PANEL_TOP, false}, {145.0f, PANEL_TOP, false}, {146.0f, PANEL_TOP, true},
                          {599.0f, PANEL_TOP, true}, {600.0f, PANEL_TOP, false}, {700.0f, PANEL_TOP, false},
                          {300.0f, std::nullopt, false}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(world_touch({200.0f, c.y}, c.controls_top), c.street);
    }
}

// dx and dy keep their defaults here; a test that cares about drags sets them on the event itself.
AppEvent pointer(AppEvent::Type type, long long finger, float x, float y, bool held = false, bool cancelled = false) {
    AppEvent event;
    event.type = type;
    event.pointer = finger;
    event.x = x;
    event.y = y;
    event.held = held;
    event.cancelled = cancelled;
    return event;
}

// A finger swipe from `from` by `moved` on `screen`; the action it performs.
std::string swipe(ScreenId screen, glm::vec2 from, glm::vec2 moved, bool cancelled = false) {
    // A new gesture for each swipe, so no finger carries over from the one before. The three
    // events share the id 3, which makes them one finger.
    MenuGesture gesture;
    const glm::vec2 to = from + moved;
    gesture.handle(pointer(AppEvent::Type::POINTER_DOWN, 3, from.x, from.y), screen, PANEL_TOP);
    gesture.handle(pointer(AppEvent::Type::POINTER_MOVE, 3, to.x, to.y), screen, PANEL_TOP);
    const auto outcome = gesture.handle(pointer(AppEvent::Type::POINTER_UP, 3, to.x, to.y, false, cancelled), screen,
                                        PANEL_TOP);
    // The finger has to be let go after a lift whatever came of it, also when the touch was
    // cancelled or began on the panel.
    EXPECT_EQ(gesture.menu_finger(), MenuGesture::NO_FINGER);
    return std::string(outcome.action);
}

TEST(MenuGesture, SidewaysSwipesOverTheStreetBrowse) {
    struct Case { const char* name; ScreenId screen; glm::vec2 from, moved; bool cancelled; const char* action; };
    const glm::vec2 street{400.0f, 400.0f}, panel{400.0f, 650.0f};
    // Left goes forward, right goes back, and the action's prefix follows the screen. The distance
    // needed lies above 35 px and at most at 40. The steep row goes 40 across and 34 down, far
    // enough sideways but too close to a diagonal. In the panel row the finger starts at y = 650,
    // below the 600 where the controls begin, so the same 40 px give nothing.
    for (const Case& c : {Case{"left shows the next hero", ScreenId::HEROES, street, {-40.0f, 5.0f}, false, "hero_next"},
                          {"right shows the previous hero", ScreenId::HEROES, street, {40.0f, 0.0f}, false, "hero_previous"},
                          {"the shop browses its own way", ScreenId::SHOP, street, {-40.0f, 0.0f}, false, "shop_next"},
                          {"", ScreenId::SHOP, street, {60.0f, 0.0f}, false, "shop_previous"},
                          {"35 px is not enough", ScreenId::HEROES, street, {-35.0f, 0.0f}, false, ""},
                          {"too steep", ScreenId::HEROES, street, {-40.0f, 34.0f}, false, ""},
                          {"over the menu panel", ScreenId::HEROES, panel, {-40.0f, 0.0f}, false, ""},
                          {"a cancelled touch", ScreenId::HEROES, street, {-40.0f, 0.0f}, true, ""},
                          {"home has nothing to browse", ScreenId::HOME, street, {-80.0f, 0.0f}, false, ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(swipe(c.screen, c.from, c.moved, c.cancelled), c.action);
    }
}

TEST(MenuGesture, DragsOnHomeSwingTheCamera) {
    // `before` is sent first to set up the finger, then `move` is judged. The mouse rows leave it
    // empty: there the held flag and the pointer's present place decide.
    struct Case { const char* name; ScreenId screen; std::vector<AppEvent> before; AppEvent move; bool drags; };
    using T = AppEvent::Type;
    const AppEvent finger_down = pointer(T::POINTER_DOWN, 3, 400, 400);
    const AppEvent panel_down = pointer(T::POINTER_DOWN, 3, 400, 650);
    const Case cases[] = {
        {"the menu finger", ScreenId::HOME, {finger_down}, pointer(T::POINTER_MOVE, 3, 420, 400), true},
        {"another finger", ScreenId::HOME, {finger_down}, pointer(T::POINTER_MOVE, 4, 420, 400), false},
        {"a finger that began on the panel", ScreenId::HOME, {panel_down}, pointer(T::POINTER_MOVE, 3, 420, 400), false},
        {"the menu finger on the hero screen", ScreenId::HEROES, {finger_down}, pointer(T::POINTER_MOVE, 3, 420, 400), false},
        {"the mouse held over the street", ScreenId::HOME, {}, pointer(T::POINTER_MOVE, 0, 420, 400, true), true},
        {"the mouse held over the panel", ScreenId::HOME, {}, pointer(T::POINTER_MOVE, 0, 420, 650, true), false},
        {"the mouse not held", ScreenId::HOME, {}, pointer(T::POINTER_MOVE, 0, 420, 400, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuGesture gesture;
        for (const AppEvent& e : c.before) gesture.handle(e, c.screen, PANEL_TOP);
        AppEvent move = c.move;
        // The deltas don't match the positions on purpose: from 400, 400 to 420, 400 the y doesn't
        // change, yet a drag must report -3. So the outcome has to carry the event's own dx and
        // dy, not a difference of places.
        move.dx = 20.0f;
        move.dy = -3.0f;
        const auto outcome = gesture.handle(move, c.screen, PANEL_TOP);
        EXPECT_EQ(outcome.drag, c.drags ? glm::vec2(20.0f, -3.0f) : glm::vec2(0.0f));
        EXPECT_TRUE(outcome.action.empty());
    }
}

// The second finger travels from 300 to 200, which would be a swipe if it counted. The first goes
// from 400 to 360, 40 px left, and gives hero_next; measured from the second finger's start it
// would be 60 px right and give hero_previous.
TEST(MenuGesture, ASecondFingerNeitherTakesOverNorLifts) {
    MenuGesture gesture;
    using T = AppEvent::Type;
    gesture.handle(pointer(T::POINTER_DOWN, 3, 400, 400), ScreenId::HEROES, PANEL_TOP);
    gesture.handle(pointer(T::POINTER_DOWN, 4, 300, 400), ScreenId::HEROES, PANEL_TOP);
    EXPECT_EQ(gesture.menu_finger(), 3);
    EXPECT_TRUE(gesture.handle(pointer(T::POINTER_UP, 4, 200, 400), ScreenId::HEROES, PANEL_TOP).action.empty());
    EXPECT_EQ(gesture.handle(pointer(T::POINTER_UP, 3, 360, 400), ScreenId::HEROES, PANEL_TOP).action, "hero_next");
}

}  // namespace
}  // namespace solvane

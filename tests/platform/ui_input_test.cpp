#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/containers.h"
#include "platform/ui/scroll_list.h"
#include "ui_fixture.h"

namespace solvane::ui {
namespace {

struct UiInput : testing::UiFixture {
    std::vector<std::string> pressed;

    Button* button(Control& parent, const std::string& name, Rect at) {
        auto* b = parent.add<Button>(name, body, 18.0f);
        b->anchors = {};
        b->offsets = {at.x, at.y, at.right(), at.bottom()};
        b->name = name;
        b->on_press = [this, name] { pressed.push_back(name); };
        return b;
    }
};

TEST_F(UiInput, FiltersDecideWhatATouchReaches) {
    button(tree.root(), "under", {100, 100, 200, 60});
    auto* cover = tree.root().add<Control>();
    cover->fill_parent();
    struct Case { MouseFilter filter; bool reaches_button; bool taken; };
    for (const Case& c : {Case{MouseFilter::IGNORE, true, true}, {MouseFilter::STOP, false, true}}) {
        pressed.clear();
        cover->mouse_filter = c.filter;
        tree.layout();
        EXPECT_EQ(tap({150, 130}), c.taken);
        EXPECT_EQ(!pressed.empty(), c.reaches_button);
    }
    // Away from every control, an ignoring layer leaves the touch to the game.
    cover->mouse_filter = MouseFilter::IGNORE;
    EXPECT_FALSE(tap({900, 600}));
}

TEST_F(UiInput, ButtonFiresOnReleaseOverItAndNeverWhenDisabled) {
    Button* b = button(tree.root(), "go", {100, 100, 200, 60});
    tree.layout();
    tap({150, 130});
    EXPECT_EQ(pressed.size(), 1u);
    // Pressed, then dragged off before letting go: nothing.
    tree.handle(pointer(AppEvent::Type::POINTER_DOWN, {150, 130}));
    tree.handle(pointer(AppEvent::Type::POINTER_MOVE, {600, 500}));
    tree.handle(pointer(AppEvent::Type::POINTER_UP, {600, 500}));
    EXPECT_EQ(pressed.size(), 1u);
    b->disabled = true;
    EXPECT_TRUE(tap({150, 130}));  // taken, so nothing beneath sees it
    tree.focus(b);
    tree.handle(key(Key::ENTER));
    EXPECT_EQ(pressed.size(), 1u);
}

// The copy may stand lower on the rebuilt screen, where a line above it grew: a finger that stays
// put still taps it, one that slid away does not.
TEST_F(UiInput, APressEndsOnTheCopyOfItsButtonWhenTheScreenIsRebuiltUnderTheFinger) {
    struct Case { const char* rebuilt_as; Rect copy_at; glm::vec2 lifted_at; std::size_t presses; };
    const Rect same{100, 100, 200, 60}, lower{100, 180, 200, 60};
    for (const Case& c : {Case{"go", lower, {150, 130}, 1}, {"go", lower, {150, 134}, 1}, {"other", lower, {150, 130}, 0},
                          {"go", lower, {150, 200}, 1}, {"go", lower, {600, 500}, 0}, {"go", same, {150, 130}, 1},
                          {"other", same, {150, 130}, 0}, {"go", same, {600, 500}, 0}}) {
        SCOPED_TRACE(std::string(c.rebuilt_as) + " at " + std::to_string(c.copy_at.y) + " lifted at " +
                     std::to_string(c.lifted_at.x) + "," + std::to_string(c.lifted_at.y));
        pressed.clear();
        tree.root().remove_children();
        button(tree.root(), "go", {100, 100, 200, 60});
        tree.layout();
        tree.handle(pointer(AppEvent::Type::POINTER_DOWN, {150, 130}));
        tree.root().remove_children();  // a reply rebuilds the screen mid-tap
        button(tree.root(), c.rebuilt_as, c.copy_at);
        tree.layout();
        tree.handle(pointer(AppEvent::Type::POINTER_UP, c.lifted_at));
        EXPECT_EQ(pressed.size(), c.presses);
    }
    // The press that follows is an ordinary one.
    pressed.clear();
    tap({150, 130});
    EXPECT_EQ(pressed.size(), 1u);
}

// A reply can rebuild a screen after a frame was drawn and before the next touch arrives.
TEST_F(UiInput, ATouchFindsAButtonBuiltSinceTheLastFrame) {
    button(tree.root(), "late", {100, 100, 200, 60});
    EXPECT_TRUE(tap({150, 130}));
    EXPECT_EQ(pressed, std::vector<std::string>{"late"});
}

TEST_F(UiInput, TabArrowsAndEnterReachEveryButton) {
    button(tree.root(), "a", {100, 100, 200, 60});
    button(tree.root(), "b", {400, 100, 200, 60});
    button(tree.root(), "c", {100, 300, 200, 60});
    tree.layout();
    EXPECT_FALSE(tree.handle(key(Key::LEFT)));  // nothing focused: the arrows steer the game
    EXPECT_TRUE(tree.handle(key(Key::TAB)));
    tree.handle(key(Key::ENTER));
    tree.handle(key(Key::RIGHT));
    tree.handle(key(Key::SPACE));
    tree.handle(key(Key::DOWN));  // from b, c lies below and to the left
    tree.handle(key(Key::ENTER));
    tree.handle(key(Key::TAB, true));
    tree.handle(key(Key::ENTER));
    EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b", "c", "b"}));
    EXPECT_FALSE(tree.handle(key(Key::UP)));  // nothing above b: the arrow is the game's
}

TEST_F(UiInput, SidewaysArrowsStayInTheRow) {
    button(tree.root(), "play", {100, 100, 600, 60});
    button(tree.root(), "heroes", {100, 200, 200, 60});
    button(tree.root(), "shop", {500, 200, 200, 60});
    tree.layout();
    tree.focus(tree.root().find("play"));
    EXPECT_FALSE(tree.handle(key(Key::RIGHT)));  // the shop lies below, not beside
    EXPECT_EQ(tree.focused()->name, "play");
    tree.handle(key(Key::DOWN));
    tree.handle(key(Key::RIGHT));
    EXPECT_EQ(tree.focused()->name, "shop");
}

TEST_F(UiInput, AScreenOpensWithItsFirstControlFocusedForTheKeyboard) {
    auto* first = tree.root().add<Control>();
    first->fill_parent();
    button(*first, "resume", {400, 300, 200, 60});
    button(*first, "end", {400, 400, 200, 60});
    // A pointer player sees no focus ring come up.
    tap({10, 10});
    tree.focus_first_on_layout(first);
    tree.layout();
    EXPECT_EQ(tree.focused(), nullptr);
    // After a key, the next screen opens focused on its first control.
    tree.handle(key(Key::ESCAPE));
    tree.focus_first_on_layout(first);
    tree.layout();
    ASSERT_NE(tree.focused(), nullptr);
    EXPECT_EQ(tree.focused()->name, "resume");
    // Built again, the screen keeps the focus on the control of the same name.
    tree.handle(key(Key::TAB));
    first->queue_free();
    auto* again = tree.root().add<Control>();
    again->fill_parent();
    button(*again, "resume", {400, 300, 200, 60});
    Button* end = button(*again, "end", {400, 400, 200, 60});
    tree.focus_first_on_layout(again);
    tree.layout();
    EXPECT_EQ(tree.focused(), end);
}

TEST_F(UiInput, AModalLayerKeepsTheKeysAmongItsOwnControls) {
    Button* behind = button(tree.root(), "behind", {40, 40, 100, 60});
    auto* modal = tree.root().add<Control>();
    modal->fill_parent();
    modal->traps_focus = true;
    button(*modal, "resume", {400, 300, 200, 60});
    button(*modal, "end", {400, 400, 200, 60});
    tree.layout();
    tree.focus(behind);  // focused before the layer came up
    tree.handle(key(Key::ENTER));
    for (int i = 0; i < 3; ++i) {
        tree.handle(key(Key::TAB));
        tree.handle(key(Key::ENTER));
    }
    tree.handle(key(Key::UP));
    tree.handle(key(Key::ENTER));
    EXPECT_EQ(pressed, (std::vector<std::string>{"resume", "end", "resume", "resume"}));
    // Once the layer is gone the rest of the screen is reachable again.
    modal->set_visible(false);
    pressed.clear();
    tree.handle(key(Key::TAB));
    tree.handle(key(Key::ENTER));
    EXPECT_EQ(pressed, (std::vector<std::string>{"behind"}));
}

TEST_F(UiInput, ADragThatStartsOnARowScrollsTheListInstead) {
    auto* list = tree.root().add<ScrollList>("board");
    list->anchors = {};
    list->offsets = {0, 0, 400, 300};
    auto* rows = list->add<Column>(0.0f);
    for (int i = 0; i < 20; ++i) {
        auto* b = rows->add<Button>("row", body, 18.0f);
        b->min_size.y = 50.0f;
        b->on_press = [this] { pressed.push_back("row"); };
    }
    tree.layout();
    tree.handle(pointer(AppEvent::Type::POINTER_DOWN, {200, 250}));
    tree.handle(pointer(AppEvent::Type::POINTER_MOVE, {200, 200}));
    tree.handle(pointer(AppEvent::Type::POINTER_MOVE, {200, 150}));
    tree.handle(pointer(AppEvent::Type::POINTER_UP, {200, 150}));
    tree.layout();
    EXPECT_TRUE(pressed.empty());
    EXPECT_GT(list->scroll(), 80.0f);
    EXPECT_EQ(tree.scroll_memory["board"], list->scroll());
    // A row below the view is out of reach until scrolled to; a touch outside the clip misses it.
    EXPECT_FALSE(tree.over(*rows->children().back(), rows->children().back()->rect.centre()));
}

TEST_F(UiInput, ScrollPositionComesBackWithItsKey) {
    tree.scroll_memory["board"] = 120.0f;
    auto* list = tree.root().add<ScrollList>("board");
    list->anchors = {};
    list->offsets = {0, 0, 400, 300};
    list->add<Column>()->min_size.y = 1000.0f;
    tree.layout();
    EXPECT_FLOAT_EQ(list->scroll(), 120.0f);
}

TEST_F(UiInput, FreedControlsGoAtTheFrameEndWithTheirTweens) {
    auto* panel = tree.root().add<Panel>();
    int steps = 0;
    tree.animate(*panel).track(0.0f, 1.0f, 1.0, Ease::LINEAR, [&steps](float) { ++steps; });
    tree.frame(0.1);
    EXPECT_EQ(steps, 1);
    panel->queue_free();
    EXPECT_TRUE(tree.root().children().empty());  // gone from the tree at once
    tree.frame(0.1);
    tree.frame(0.1);
    EXPECT_EQ(steps, 1);  // its tween ended with it
}

TEST(UiTween, TracksRunSideBySideWithDelaysAndEaseOut) {
    float a = -1.0f, b = -1.0f;
    bool done = false;
    Tween t(nullptr);
    t.track(0.0f, 10.0f, 1.0, Ease::OUT_QUAD, [&a](float v) { a = v; })
        .track(1.0f, 0.0f, 0.5, Ease::LINEAR, [&b](float v) { b = v; }, 1.0)
        .then([&done] { done = true; });
    EXPECT_TRUE(t.advance(0.5));
    EXPECT_FLOAT_EQ(a, 7.5f);  // out-quad at one half
    EXPECT_FLOAT_EQ(b, -1.0f);  // still waiting
    EXPECT_TRUE(t.advance(0.75));
    EXPECT_FLOAT_EQ(a, 10.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.advance(0.3));
    EXPECT_FLOAT_EQ(b, 0.0f);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace solvane::ui

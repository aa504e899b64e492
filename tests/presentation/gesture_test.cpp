/*
 * Checks how touches during a run become commands. swipe_command judges a single movement against
 * the width of the view; RunGesture follows fingers through down, move and up events and answers
 * with a command or nothing, taking the pause button's box into account. A touch gives its swipe
 * as soon as it crosses the threshold, or a jump if it lifts early and near its start. RunGesture
 * keeps state between events, so the order of events matters, and reset_touch clears it between
 * stretches of play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "presentation/shell/gesture.h"

namespace solvane {
namespace {

// With a width of 1000, pixels read as thousandths of it: the swipe threshold of 0.066 W is 66 px.
constexpr float W = 1000.0f;
const ScreenBox PAUSE{{900.0f, 20.0f}, {980.0f, 100.0f}};

TEST(Gesture, SwipeThresholdsComeFromTheWidth) {
    struct Case { float dx, dy; std::optional<Command> command; };
    // Movements as fractions of the width.
    for (const Case& c : {Case{0.07f, 0.06f, std::nullopt},  // too little across, too little down
                          {0.08f, 0.06f, Command::RIGHT},
                          {-0.08f, 0.0f, Command::LEFT},
                          {0.066f, 0.0f, Command::RIGHT},  // the threshold itself counts
                          {0.065f, 0.0f, std::nullopt},
                          {0.0f, 0.07f, Command::SLIDE},   // down the screen
                          {0.01f, -0.07f, Command::JUMP},
                          {0.1f, 0.1f, std::nullopt},      // a diagonal is neither
                          {-0.1f, -0.1f, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_EQ(swipe_command({c.dx * W, c.dy * W}, W), c.command);
    }
    // A tall viewport does not stretch the vertical swipe: both axes measure against the width.
    EXPECT_EQ(swipe_command({0.0f, 0.07f * 400.0f}, 400.0f), Command::SLIDE);
}

// One event in a table row. Time and cancelled come last with defaults, so that rows which don't
// need them can leave them out.
struct Touch {
    AppEvent::Type type;
    long long finger;
    float x, y;
    std::int64_t ms = 0;
    bool cancelled = false;
};

constexpr auto DOWN = AppEvent::Type::POINTER_DOWN;
constexpr auto MOVE = AppEvent::Type::POINTER_MOVE;
constexpr auto UP = AppEvent::Type::POINTER_UP;

// Returns the commands in the order they were given and drops the events that gave none, so a
// command given twice shows as two entries. Times come from the table, so long touches need no
// waiting.
std::vector<Command> play(RunGesture& gesture, const std::vector<Touch>& touches) {
    std::vector<Command> given;
    for (const Touch& t : touches) {
        AppEvent event;
        event.type = t.type;
        event.pointer = t.finger;
        event.x = t.x;
        event.y = t.y;
        event.time_ms = t.ms;
        event.cancelled = t.cancelled;
        if (const auto command = gesture.handle(event, W, PAUSE)) given.push_back(*command);
    }
    return given;
}

TEST(Gesture, TouchesDuringARun) {
    using C = std::vector<Command>;
    struct Case { const char* name; std::vector<Touch> touches; C given; };
    // Two limits bound a tap: at most 280 ms, and less than 42 px from its start. The slow drag
    // ends at 60 px after 400 ms, too short for a swipe and too late for a tap. In the long swipe,
    // 540 is 40 px and gives nothing, 570 is 70 px and gives RIGHT, and 800 adds nothing more. The
    // tap beside the pause button starts at 890, outside the box, but lifts at 910, inside it.
    const Case cases[] = {
        {"a quick touch jumps", {{DOWN, 1, 500, 500, 1000}, {UP, 1, 510, 505, 1200}}, C{Command::JUMP}},
        {"a touch of 280 ms is still a tap", {{DOWN, 1, 500, 500, 0}, {UP, 1, 500, 500, 280}}, C{Command::JUMP}},
        {"a longer touch is not", {{DOWN, 1, 500, 500, 0}, {UP, 1, 500, 500, 281}}, C{}},
        {"a slow drag short of a swipe does nothing",
         {{DOWN, 1, 500, 500, 0}, {MOVE, 1, 530, 500, 200}, {UP, 1, 560, 500, 400}}, C{}},
        {"a tap may not wander 0.042 W", {{DOWN, 1, 500, 500, 0}, {UP, 1, 542, 500, 100}}, C{}},
        {"a swipe acts as it crosses the threshold, once",
         {{DOWN, 1, 500, 500, 0}, {MOVE, 1, 540, 500, 30}, {MOVE, 1, 570, 500, 60}, {MOVE, 1, 800, 500, 90},
          {UP, 1, 800, 500, 120}},
         C{Command::RIGHT}},
        {"a swipe also counts when it lifts", {{DOWN, 1, 500, 500, 0}, {UP, 1, 500, 400, 60}}, C{Command::JUMP}},
        {"a finger that lands on the pause button never steers",
         {{DOWN, 1, 940, 60, 0}, {MOVE, 1, 600, 60, 50}, {UP, 1, 600, 400, 100}}, C{}},
        {"a tap lifted on the pause button does not jump", {{DOWN, 1, 890, 60, 0}, {UP, 1, 910, 60, 50}}, C{}},
        {"two fingers cancel each other",
         {{DOWN, 1, 500, 500, 0}, {DOWN, 2, 200, 500, 10}, {MOVE, 1, 800, 500, 20}, {MOVE, 2, 200, 800, 20},
          {UP, 1, 800, 500, 30}, {UP, 2, 200, 800, 40}},
         C{}},
        {"after two fingers the next single touch works",
         {{DOWN, 1, 500, 500, 0}, {DOWN, 2, 200, 500, 10}, {UP, 2, 200, 500, 20}, {UP, 1, 500, 500, 30},
          {DOWN, 3, 500, 500, 100}, {UP, 3, 500, 500, 150}},
         C{Command::JUMP}},
        {"a second finger while the first is still down stays idle",
         {{DOWN, 1, 500, 500, 0}, {DOWN, 2, 200, 500, 10}, {UP, 1, 500, 500, 20}, {MOVE, 2, 200, 900, 30},
          {UP, 2, 200, 500, 40}},
         C{}},
        {"a touch the system cancels gives nothing", {{DOWN, 1, 500, 500, 0}, {UP, 1, 500, 300, 50, true}}, C{}},
        {"the mouse's button is a finger",
         {{DOWN, 0, 500, 500, 0}, {MOVE, 0, 400, 500, 40}, {UP, 0, 400, 500, 80}}, C{Command::LEFT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunGesture gesture;
        EXPECT_EQ(play(gesture, c.touches), c.given);
        // The rows lift the fingers they put down, so none may stay listed; a forgotten one would
        // make the next single touch look like a second finger.
        EXPECT_TRUE(gesture.fingers().empty());
    }
}

TEST(Gesture, ResetForgetsAFingerThatWasDown) {
    RunGesture gesture;
    play(gesture, {{DOWN, 1, 500, 500, 0}});
    // Without this, the events that follow would give commands: the move to 800 is 300 px to the
    // right, and a lift at the start after 50 ms is a tap.
    gesture.reset_touch();
    EXPECT_EQ(gesture.active_finger(), RunGesture::NO_FINGER);
    // The finger pressed before the pause lifts after it: no jump.
    EXPECT_EQ(play(gesture, {{MOVE, 1, 800, 500, 20}, {UP, 1, 500, 500, 50}}), std::vector<Command>{});
    // The new finger works at once, so the old one no longer counts towards two fingers cancelling
    // each other.
    EXPECT_EQ(play(gesture, {{DOWN, 2, 500, 500, 60}, {UP, 2, 500, 500, 90}}), std::vector<Command>{Command::JUMP});
}

}  // namespace
}  // namespace solvane

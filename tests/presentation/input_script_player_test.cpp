/*
 * Plays input scripts against a made-up clock and checks which events, screenshots, errors and
 * quits come out in which frame. The source is parsed into steps, a ScriptPlayer holds them, and
 * play() calls advance() once a frame with the time, the pixel scale and a finder that locates
 * controls. Waits are answered from outside, either by lines passed to traced() or by the finder.
 * The player keeps its place in the script, so each script needs a player of its own and frames
 * must go forward.
 */
#include <gtest/gtest.h>

#include "presentation/shell/gesture.h"
#include "presentation/shell/input_script_player.h"

namespace solvane {
namespace {

// At this length frame 6 falls on 100 ms and frame 30 on 500 ms, which is where the expected frame
// numbers below come from.
constexpr double FRAME_MS = 1000.0 / 60.0;
using T = AppEvent::Type;

// A source that does not parse fails the test with the parser's message, but still gives an empty
// player so the test can run on. The file name given here is the prefix of every error the player
// reports.
ScriptPlayer player(const char* source) {
    std::string error;
    auto steps = parse_script(source, error);
    EXPECT_TRUE(steps) << error;
    return ScriptPlayer(steps ? *steps : std::vector<ScriptStep>{}, "play.txt");
}

// Everything one playing produced. The quit frame stays at −1 when the script never quit.
struct Played {
    std::vector<std::pair<int, AppEvent>> events;  // with the frame they came in
    std::vector<std::string> screenshots;
    std::string error;
    int quit_frame = -1;
};

// Plays `frames` frames at 60 a second; `on_frame` may trace lines before each frame's input.
Played play(ScriptPlayer& script, int frames, const ControlFinder& find = {}, float scale = 1.0f,
            const std::function<void(int)>& on_frame = {}) {
    Played played;
    for (int f = 0; f < frames; ++f) {
        if (on_frame) on_frame(f);
        // Time is computed from the frame number and not summed up, so rounding does not build up
        // over long plays.
        ScriptFrame frame = script.advance(f * FRAME_MS, scale, find);
        // Events and screenshots are gathered before the error and quit checks, so whatever came
        // in the final frame is kept too.
        for (AppEvent& e : frame.events) played.events.emplace_back(f, std::move(e));
        for (auto& s : frame.screenshots) played.screenshots.push_back(s);
        if (!frame.error.empty()) {
            played.error = frame.error;
            break;
        }
        if (frame.quit) {
            played.quit_frame = f;
            break;
        }
    }
    return played;
}

TEST(ScriptPlayer, KeysArePressedOnTimeAndReleasedAFrameLater) {
    ScriptPlayer script = player("0 key Left\n100 key Space\n");
    const Played played = play(script, 10);
    ASSERT_EQ(played.events.size(), 4u);
    EXPECT_EQ(played.events[0].first, 0);
    EXPECT_EQ(played.events[0].second.type, T::KEY_DOWN);
    EXPECT_EQ(played.events[0].second.key, Key::LEFT);
    EXPECT_EQ(played.events[1].first, 1);
    EXPECT_EQ(played.events[1].second.type, T::KEY_UP);
    EXPECT_EQ(played.events[2].first, 6);  // the first frame at or after 100 ms
    EXPECT_EQ(played.events[2].second.key, Key::SPACE);
}

// Feeds the scripted events through RunGesture, so a script's touch has to be recognised by the
// same code that the test builds for real pointers.
TEST(ScriptPlayer, TouchesTakeTheRealGesturePath) {
    struct Case { const char* source; float scale; std::optional<Command> command; };
    // Script positions are in window pixels and are multiplied by the scale. In the last case 30
    // pixels become 60 of a width of 800 and count as a swipe, while 20 of 400 over 400 ms do not.
    for (const Case& c : {Case{"0 tap 300 300", 1.0f, Command::JUMP},
                          {"0 swipe 300 300 500 310 120", 1.0f, Command::RIGHT},
                          {"0 swipe 300 300 300 100 50", 1.0f, Command::JUMP},
                          {"0 swipe 300 300 320 300 400", 1.0f, std::nullopt},   // slow and short
                          {"0 swipe 300 300 330 300 100", 2.0f, Command::RIGHT}}) {  // 60 drawable px of 800
        SCOPED_TRACE(c.source);
        ScriptPlayer script = player(c.source);
        // Forty frames are about 667 ms, enough for the slowest swipe of 400 ms to end and lift
        // its finger.
        const Played played = play(script, 40, {}, c.scale);
        RunGesture gesture;
        std::vector<Command> given;
        for (const auto& [frame, e] : played.events)
            if (const auto command = gesture.handle(e, c.scale * 400.0f, ScreenBox{})) given.push_back(*command);
        EXPECT_EQ(given, c.command ? std::vector<Command>{*c.command} : std::vector<Command>{});
        EXPECT_TRUE(gesture.fingers().empty());
        ASSERT_GE(played.events.size(), 2u);
        EXPECT_EQ(played.events.front().second.type, T::POINTER_DOWN);
        EXPECT_EQ(played.events.back().second.type, T::POINTER_UP);
        EXPECT_GT(played.events.back().first, 0);  // never lifted in the frame it touched
        // Scripted fingers are numbered from FIRST_FINGER upward.
        EXPECT_GE(played.events.front().second.pointer, ScriptPlayer::FIRST_FINGER);
    }
}

TEST(ScriptPlayer, PressTapsTheNamedControlOrStops) {
    // Tells an action id from a visible text by the flag, so a quoted target that equals an id
    // would not be found.
    const ControlFinder find = [](std::string_view target, bool by_text) -> std::optional<glm::vec2> {
        if (!by_text && target == "play") return glm::vec2(640.0f, 500.0f);
        if (by_text && target == "Password") return glm::vec2(200.0f, 300.0f);
        return std::nullopt;
    };
    ScriptPlayer found = player("0 press play\n50 press \"Password\"\n60 type hunter 2");
    const Played played = play(found, 10, find, 2.0f);
    ASSERT_EQ(played.events.size(), 5u);
    EXPECT_EQ(played.events[0].second.x, 640.0f);  // a control's centre is in drawable pixels already
    EXPECT_EQ(played.events[1].second.type, T::POINTER_UP);
    EXPECT_EQ(played.events[2].second.y, 300.0f);
    EXPECT_EQ(played.events[3].second.type, T::POINTER_UP);
    EXPECT_EQ(played.events[4].second.type, T::TEXT_INPUT);
    // The typed text arrives whole in one event, its space included, and after the finger that
    // tapped the field has lifted.
    EXPECT_EQ(played.events[4].second.text, "hunter 2");

    struct Case { const char* source; const char* error; };
    // The message names the line of the failing step and words the target by its kind: an action
    // id is raised, a quoted text is shown or hinted.
    for (const Case& c : {Case{"0 key A\n20 press shop", "play.txt: line 2: no enabled control in sight raises the action \"shop\""},
                          {"5 press \"I’m 18 or older\"", "play.txt: line 1: no enabled control in sight shows or hints \"I’m 18 or older\""}}) {
        SCOPED_TRACE(c.source);
        ScriptPlayer script = player(c.source);
        EXPECT_EQ(play(script, 10, find).error, c.error);
    }
}

TEST(ScriptPlayer, TapsDueInOneFrameComeOneAfterTheOther) {
    const ControlFinder find = [](std::string_view target, bool) -> std::optional<glm::vec2> {
        return glm::vec2(target == "I’m 18 or older" ? 100.0f : 300.0f, 200.0f);
    };
    // A slow frame brings the box, the field and the typing at once: the field is still tapped
    // as a finger of its own, and the text follows it.
    ScriptPlayer script = player("0 press \"I’m 18 or older\"\n1 press \"Password\"\n2 type hunter 2\n3 tap 50 50\n");
    // Frame 1 falls at 16.7 ms, when the steps at 1, 2 and 3 ms are all due. The second press can
    // go down there because the first finger lifts first, but the tap at 3 ms has to wait for the
    // second finger and goes down in frame 2.
    const Played played = play(script, 6, find);
    std::vector<std::pair<int, T>> seen;
    for (const auto& [frame, e] : played.events) seen.emplace_back(frame, e.type);
    EXPECT_EQ(seen, (std::vector<std::pair<int, T>>{{0, T::POINTER_DOWN}, {1, T::POINTER_UP}, {1, T::POINTER_DOWN},
                                                    {1, T::TEXT_INPUT}, {2, T::POINTER_UP}, {2, T::POINTER_DOWN},
                                                    {3, T::POINTER_UP}}));
}

TEST(ScriptPlayer, AWaitHoldsBackEveryLaterStep) {
    ScriptPlayer script = player("0 wait-for RUN 2000\n100 key A\n100 wait-for RUN 2000\n100 key D");
    std::vector<int> traced_at;
    const Played played = play(script, 200, {}, 1.0f, [&](int frame) {
        // Frame 60 traces a line that does not match, which must not end the second wait.
        if (frame == 30 || frame == 100) script.traced("RUN veska seed=7");
        if (frame == 60) script.traced("INPUT LEFT 3.10");
    });
    ASSERT_EQ(played.events.size(), 4u);
    // Found at frame 30 (500 ms): the key due at 100 ms comes 500 ms late, at 600 ms.
    EXPECT_EQ(played.events[0].first, 36);
    EXPECT_EQ(played.events[0].second.key, Key::A);
    // The second wait needs a new line, which comes at frame 100.
    EXPECT_EQ(played.events[2].first, 100);
    EXPECT_EQ(played.events[2].second.key, Key::D);
}

TEST(ScriptPlayer, ALineAlreadyTracedCostsNoTime) {
    ScriptPlayer script = player("0 key A\n50 wait-for BOOT 100\n100 key D");
    // Traced before the first frame, so the wait at 50 ms is met at once and the key keeps its own
    // time of 100 ms, frame 6.
    script.traced("BOOT");
    const Played played = play(script, 20);
    ASSERT_EQ(played.events.size(), 4u);
    EXPECT_EQ(played.events[2].first, 6);
}

TEST(ScriptPlayer, AWaitInVainStopsWithItsLine) {
    ScriptPlayer script = player("# sign-up\n0 wait-for RESULT 500\n600 quit");
    const Played played = play(script, 100);
    EXPECT_EQ(played.error, "play.txt: line 2: \"RESULT\" was not traced within 500 ms");
    EXPECT_EQ(played.quit_frame, -1);
}

TEST(ScriptPlayer, AWaitForAControlHoldsBackUntilItIsShown) {
    int frame_now = 0;
    // The board's row comes with a late reply, at frame 40.
    const ControlFinder find = [&](std::string_view target, bool by_text) -> std::optional<glm::vec2> {
        // The finder reads the frame number that on_frame sets just before each advance, so the
        // control appears in frame 40 itself.
        if (by_text && target == "Ravu K" && frame_now >= 40) return glm::vec2(100.0f, 200.0f);
        return std::nullopt;
    };
    ScriptPlayer script = player("0 wait-shown \"Ravu K\" 2000\n100 press \"Ravu K\"");
    const Played played = play(script, 100, find, 1.0f, [&](int frame) { frame_now = frame; });
    EXPECT_EQ(played.error, "");
    ASSERT_EQ(played.events.size(), 2u);
    // Found at 666.7 ms, the press due at 100 ms shifts to 766.7 ms, which is frame 46.
    EXPECT_EQ(played.events[0].first, 46);  // 100 ms after it was found
    EXPECT_EQ(played.events[0].second.type, T::POINTER_DOWN);

    ScriptPlayer in_vain = player("0 wait-shown ranked_rewind 500");
    // This finder never answers for an action id, so the wait runs out whatever the frame.
    EXPECT_EQ(play(in_vain, 100, find).error,
              "play.txt: line 1: no enabled control in sight raises the action \"ranked_rewind\" within 500 ms");
}

TEST(ScriptPlayer, ScreenshotsAndQuitComeInTheirFrame) {
    // Steps sharing one time stay in script order, and the key after the quit must never be
    // played.
    ScriptPlayer script = player("100 screenshot a.png\n100 screenshot b.png\n200 quit\n300 key A");
    const Played played = play(script, 100);
    EXPECT_EQ(played.screenshots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(played.quit_frame, 12);
    EXPECT_TRUE(played.events.empty());
}

TEST(ScriptPlayer, InputDueWithAScreenshotComesInTheFrameAfterIt) {
    // A slow frame brings all three at once: the first picture is taken before the back key, the
    // second after it.
    ScriptPlayer script = player("0 screenshot board.png\n1 key Escape\n2 screenshot home.png\n100 quit");
    std::vector<std::pair<int, std::string>> seen;
    for (int f = 0; f < 4; ++f) {
        // Starts at 10 ms so that the steps at 0, 1 and 2 ms are all due in the first call. The
        // fourth frame is at 60 ms, before the quit.
        ScriptFrame frame = script.advance(f == 0 ? 10.0 : 10.0 + f * FRAME_MS, 1.0f, {});
        for (const auto& s : frame.screenshots) seen.emplace_back(f, s);
        for (const auto& e : frame.events) seen.emplace_back(f, e.type == T::KEY_DOWN ? "key down" : "key up");
        if (frame.quit) break;
    }
    // Within a frame the pictures are listed first only because this loop reads them first. Frame
    // 1 holds both the key press and the second picture, so that picture shows the effect of the
    // key.
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {0, "board.png"}, {1, "home.png"}, {1, "key down"}, {2, "key up"}}));
}

}  // namespace
}  // namespace solvane

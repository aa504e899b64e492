/*
 * Sends touches, keys and system notices through the shell's handle() and checks which steer the
 * run, which a control keeps for itself, and which pause or save. Steering is measured by the
 * traced INPUT lines as well as by the lane, since two opposite moves could leave the lane
 * unchanged. The rig runs on files that can be made to fail, which one test uses to reach a result
 * that was not saved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "infrastructure/fault_files.h"
#include "platform/ui/text_field.h"
#include "support/profile_document_seam.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
using Fault = testing::FaultFiles::Fault;
using T = AppEvent::Type;

class ShellInput : public ::testing::Test {
protected:
    ShellInput() {
        // The viewport and the HUD layer get the same size, so touch positions are pixels of a
        // 1000 by 600 screen and 80 px across is 0.08 W.
        shell().viewport(1000, 600);
        shell().hud.layer(1000, 600);
        shell().traced = [this](const std::string& line) { lines.push_back(line); };
    }

    static ShellSetup seeded() {
        ShellSetup setup;
        setup.first_seed = 7;
        return setup;
    }

    TovrinShell& shell() { return *rig.shell; }
    void send(T type, Key key = Key::UNKNOWN) {
        AppEvent e;
        e.type = type;
        e.key = key;
        shell().handle(e);
    }
    // The caller gives the time of each event, so how long a gesture lasts does not depend on the
    // speed of the machine.
    void touch(T type, long long finger, float x, float y, std::int64_t ms) {
        AppEvent e;
        e.type = type;
        e.pointer = finger;
        e.x = x;
        e.y = y;
        e.time_ms = ms;
        shell().handle(e);
    }
    long inputs() const {
        return std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("INPUT ", 0) == 0; });
    }

    testing::BasicShellRig<testing::FaultFiles> rig{seeded()};
    std::vector<std::string> lines;
};

TEST_F(ShellInput, TouchesSteerTheRunOnly) {
    touch(T::POINTER_DOWN, 1, 500, 300, 0);  // on the home screen a touch starts nothing
    touch(T::POINTER_UP, 1, 500, 300, 50);
    EXPECT_EQ(shell().session().state(), State::HOME);

    shell().action("play");
    touch(T::POINTER_DOWN, 1, 500, 300, 1000);
    touch(T::POINTER_MOVE, 1, 580, 305, 1040);  // 0.08 W to the right
    EXPECT_EQ(shell().session().model()->lane, 1);
    // The swipe already counted during the move; lifting the finger must not add a tap to it.
    touch(T::POINTER_UP, 1, 580, 305, 1060);
    EXPECT_EQ(inputs(), 1);

    touch(T::POINTER_DOWN, 3, 500, 300, 3000);
    // Too close to a diagonal to be a swipe either way, and too long to pass for a tap when the
    // finger lifts.
    touch(T::POINTER_MOVE, 3, 570, 360, 3040);  // 0.07 W right, 0.06 W down
    touch(T::POINTER_UP, 3, 570, 360, 3100);
    EXPECT_EQ(inputs(), 1);
    EXPECT_EQ(shell().session().model()->lane, 1);
}

TEST_F(ShellInput, ThePauseButtonsFingerPausesAndNeverSteers) {
    shell().action("play");
    shell().hud.layer(1000, 600);  // the run HUD laid out
    const ScreenBox pause = shell().hud.pause_box();
    ASSERT_LT(pause.min.x, pause.max.x);
    const glm::vec2 at = (pause.min + pause.max) * 0.5f;
    touch(T::POINTER_DOWN, 1, at.x, at.y, 0);  // lands on the button, then swipes away
    // The finger belongs to the button it landed on, so even 200 px of travel, 0.2 W, is no swipe.
    touch(T::POINTER_MOVE, 1, at.x - 200.0f, at.y + 200.0f, 40);
    touch(T::POINTER_UP, 1, at.x - 200.0f, at.y + 200.0f, 80);
    EXPECT_EQ(inputs(), 0);
    touch(T::POINTER_DOWN, 2, at.x, at.y, 1000);  // a plain tap on it pauses, and does not jump
    touch(T::POINTER_UP, 2, at.x, at.y, 1050);
    EXPECT_EQ(shell().screen(), ScreenId::PAUSED);
    EXPECT_EQ(inputs(), 0);
}

TEST_F(ShellInput, AFingerDownAcrossAPauseGivesNothingAfterIt) {
    shell().action("play");
    touch(T::POINTER_DOWN, 1, 500, 300, 0);
    send(T::KEY_DOWN, Key::ESCAPE);
    ASSERT_EQ(shell().screen(), ScreenId::PAUSED);
    send(T::KEY_DOWN, Key::ESCAPE);
    ASSERT_EQ(shell().screen(), ScreenId::RUN);
    // Still in place after 100 ms, this would be a tap if the touch had begun after the pause.
    touch(T::POINTER_UP, 1, 500, 300, 100);
    EXPECT_EQ(inputs(), 0);
}

TEST_F(ShellInput, AControlThatTakesAnEventKeepsItFromTheGame) {
    shell().action("play");
    shell().hud.reset_overlay(false);
    auto* field = shell().hud.menu()->adopt(shell().hud.text_field(18.0f));
    shell().hud.focus(field);
    // A and D could cancel out and leave the lane at 0, so the count of inputs below is what
    // settles it.
    for (Key typed : {Key::A, Key::D, Key::SPACE}) send(T::KEY_DOWN, typed);  // typing in the field
    EXPECT_EQ(shell().session().model()->lane, 0);
    EXPECT_EQ(inputs(), 0);
    // The system's back request comes before any control.
    send(T::BACK);
    EXPECT_EQ(shell().screen(), ScreenId::PAUSED);
}

TEST_F(ShellInput, TabOnThePauseOverlayStaysOnItsButtons) {
    shell().action("play");
    send(T::KEY_DOWN, Key::ESCAPE);
    ASSERT_EQ(shell().screen(), ScreenId::PAUSED);
    shell().frame(TovrinRunner::TICK_SECONDS);
    std::vector<std::string> reached;
    // Four presses for three buttons: the fourth must come round to the first instead of reaching
    // the run's HUD beneath.
    for (int i = 0; i < 4; ++i) {
        send(T::KEY_DOWN, Key::TAB);
        const ui::Control* focused = shell().hud.tree().focused();
        reached.push_back(focused ? focused->name : "");
    }
    EXPECT_EQ(reached, (std::vector<std::string>{"resume", "end", "paused_settings", "resume"}));
}

TEST_F(ShellInput, EnterAndBackAroundAnUnsavedResult) {
    shell().action("play");
    for (int i = 0; i < 60; ++i) shell().tick();
    // The number of steps taken so far is the index of the next one, so the first file operation
    // of ending the run fails.
    rig.files.inject(Fault::FAIL, static_cast<int>(rig.files.steps.size()));  // the result's save fails
    shell().action("end");
    ASSERT_EQ(shell().screen(), ScreenId::RESULTS);
    ASSERT_FALSE(shell().session().saved());
    send(T::KEY_DOWN, Key::ENTER);
    send(T::KEY_DOWN, Key::ESCAPE);
    send(T::BACK);
    EXPECT_EQ(shell().screen(), ScreenId::RESULTS);
    EXPECT_EQ(shell().session().state(), State::RESULTS);
}

TEST_F(ShellInput, OneTripAwayPausesOnce) {
    shell().action("play");
    // Both notices of leaving arrive before either of coming back; the second finds the run
    // already paused and must not pause it again.
    for (T notice : {T::FOCUS_LOST, T::BACKGROUND, T::FOREGROUND, T::FOCUS_GAINED}) send(notice);
    EXPECT_EQ(shell().screen(), ScreenId::PAUSED);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("PAUSE ", 0) == 0; }), 1);
    send(T::KEY_DOWN, Key::ESCAPE);  // the player resumes, not the return
    EXPECT_EQ(shell().screen(), ScreenId::RUN);
}

TEST_F(ShellInput, GoingAwayKeepsAMovingSliderAtOnce) {
    shell().action("audio_settings");
    ASSERT_TRUE(testing::move_slider(shell(), "music_volume", 0.3));
    // No frame passes after the slider moves, so the save has to come from losing the focus and
    // not from the usual delay.
    send(T::FOCUS_LOST);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["music_volume"].get<double>(), 0.3);
}

}  // namespace
}  // namespace solvane

/*
 * Drives the shell through named actions, and at times raw events, then checks the screen, session
 * state and profile that result. Each test gets a fresh fixture whose rig runs on a file layer
 * that can be told to fail, so unsaved results can be staged on demand. A fault is aimed at the
 * file step that comes next, so it has to be armed directly before the action that saves.
 */
#include <gtest/gtest.h>

#include "infrastructure/fault_files.h"
#include "support/profile_document_seam.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
using Fault = testing::FaultFiles::Fault;

class ShellScreenActions : public ::testing::Test {
protected:
    // Whether the overlay on screen holds a control of that name (a button's action id).
    bool shows(const char* name) {
        // The overlay can be absent, so the null test has to come before the lookup; with no
        // overlay the answer is simply false.
        TovrinHud& hud = rig.shell->hud;
        return hud.menu() && hud.menu()->find(name) != nullptr;
    }

    // The next save of the profile fails at its first step, as on a full or read-only disk.
    void fail_next_save() { rig.files.inject(Fault::FAIL, static_cast<int>(rig.files.steps.size())); }

    // Replaces the rig's ordinary files with ones that record their steps. The length of that
    // record is the index of the step still to come, so after 5 recorded steps a fault is placed
    // at index 5.
    testing::BasicShellRig<testing::FaultFiles> rig;
    std::vector<std::string> lines;
};

TEST_F(ShellScreenActions, QuizAnswersAreTakenOnceAndOnlyOnTheQuizScreen) {
    TovrinShell& shell = *rig.shell;
    const auto water = shell.profile().water();
    const std::int64_t day = shell.profile().quiz_day();

    // The mission screen has not been opened yet, so this press must leave the day's answers
    // empty.
    shell.action("quiz_answer/1");  // not on the quiz screen
    EXPECT_TRUE(shell.profile().quiz_answers(day).empty());

    shell.action("mission");
    EXPECT_EQ(shell.screen(), ScreenId::MISSION);
    EXPECT_FALSE(shows("quiz_next")) << "a question, not its explanation";
    for (int topic = 0; topic < 3; ++topic) {
        SCOPED_TRACE(topic);
        EXPECT_TRUE(shows("quiz_answer/2"));
        shell.action("quiz_answer/2");
        EXPECT_TRUE(shows("quiz_next"));
        // Answer 0 differs from the accepted 2 on purpose: if this press were recorded, the size
        // check below or the final list would show it.
        shell.action("quiz_answer/0");  // a second press while the explanation shows
        EXPECT_TRUE(shows("quiz_next")) << "the first answer's explanation stays";
        // One answer is stored per topic, so the size runs 1, 2, 3 over the three passes despite
        // two presses in each.
        EXPECT_EQ(shell.profile().quiz_answers(day).size(), static_cast<std::size_t>(topic + 1));
        shell.action("quiz_next");
        EXPECT_FALSE(shows("quiz_next"));
    }
    EXPECT_EQ(shell.profile().quiz_answers(day), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(shows("mission_bonus"));
    EXPECT_FALSE(shows("quiz_answer/0")) << "the completed view";
    // The reward is 15 for the whole quiz, not for each topic; paying per topic would give 45
    // here.
    EXPECT_EQ(shell.profile().water(), water + 15);
}

TEST_F(ShellScreenActions, ChoiceMissionPaysOnceAndLogsEachSave) {
    TovrinShell& shell = *rig.shell;
    shell.traced = [this](const std::string& line) { lines.push_back(line); };
    const auto water = shell.profile().water();
    const auto stopwatches = shell.profile().stopwatches();
    shell.action("mission_bonus");
    EXPECT_EQ(shell.screen(), ScreenId::MISSION_BONUS);
    shell.action("choice_accept");
    // Accepting alone pays nothing; the reward is in place only after the refusal and the leave
    // below.
    EXPECT_EQ(shell.profile().water(), water);
    shell.action("choice_refuse");
    shell.action("choice_leave");
    EXPECT_EQ(shell.profile().water(), water + 15);
    EXPECT_EQ(shell.profile().stopwatches(), stopwatches + 1);
    // The expected line quotes the totals after payment. Finding it twice with the same numbers
    // shows that a later log entry did not bring a second reward.
    const std::string line = "MISSION completed water=" + std::to_string(water + 15) +
                             " stopwatches=" + std::to_string(stopwatches + 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 2);
    EXPECT_EQ(shell.screen(), ScreenId::MISSION_BONUS);
}

TEST_F(ShellScreenActions, AnUnsavedRunCanBeLeftAfterARetryFailedAndNothingElseChanges) {
    TovrinShell& shell = *rig.shell;
    // Held by value, so it keeps the profile as it was before the run and can be compared after
    // the failed saves and again after the restart.
    const TovrinProfile::Document before = ProfileDocumentSeam::document(shell.profile());
    shell.action("play");
    for (int i = 0; i < 120; ++i) shell.tick();

    fail_next_save();
    shell.action("end");
    ASSERT_EQ(shell.screen(), ScreenId::RESULTS);
    ASSERT_FALSE(shell.session().saved());
    EXPECT_TRUE(shows("end"));
    EXPECT_FALSE(shows("leave_unsaved"));
    shell.action("leave_unsaved");  // not offered before a retry has failed
    EXPECT_EQ(shell.screen(), ScreenId::RESULTS);

    // The step index is read afresh for the retry, because the earlier fault was placed by the
    // record as it stood before the first attempt.
    fail_next_save();
    shell.action("end");  // Retry save
    ASSERT_FALSE(shell.session().saved());
    EXPECT_TRUE(shows("leave_unsaved"));
    shell.action("leave_unsaved");
    EXPECT_EQ(shell.screen(), ScreenId::LEAVE_UNSAVED);
    EXPECT_TRUE(shows("leave_confirm"));
    // Staying goes back to the same unsaved result, with the way out still offered and the session
    // never having left RESULTS.
    shell.action("leave_stay");
    EXPECT_EQ(shell.screen(), ScreenId::RESULTS);
    EXPECT_TRUE(shows("leave_unsaved"));
    EXPECT_EQ(shell.session().state(), State::RESULTS);

    shell.action("leave_unsaved");
    shell.action("leave_confirm");
    EXPECT_EQ(shell.screen(), ScreenId::HOME);
    EXPECT_EQ(shell.session().state(), State::HOME);
    // The run was given up by the confirmation, so a late settlement must not slip it into the
    // profile.
    shell.action("end");  // nothing is left to settle
    EXPECT_EQ(ProfileDocumentSeam::document(shell.profile()), before);

    // Reading the profile back after a restart checks what reached the files, not just what memory
    // holds. It goes through rig.shell again instead of the reference taken before the restart.
    rig.files.restart();
    rig.restart();
    EXPECT_EQ(ProfileDocumentSeam::document(rig.shell->profile()), before);
}

TEST_F(ShellScreenActions, PracticeAgainOnlyForTheTimebreakerAndOnlyOnceSaved) {
    TovrinShell& shell = *rig.shell;
    TovrinProfile::Document doc = ProfileDocumentSeam::document(shell.profile());
    doc["owned"].push_back("veska");
    doc["selected"] = "veska";
    ASSERT_TRUE(ProfileDocumentSeam::replace(shell.profile(), doc));

    shell.start_run(true);
    for (int i = 0; i < 60; ++i) shell.tick();
    fail_next_save();
    shell.action("end");
    ASSERT_FALSE(shell.session().saved());
    // Kept to tell runs apart: an unchanged id means the practice action was ignored, a different
    // one means a new run began.
    const std::string unsaved_run = shell.session().run_id();
    shell.action("veska_practice");  // from an unsaved result: nothing
    EXPECT_EQ(shell.session().run_id(), unsaved_run);

    // No fault is armed this time, so the same action that failed before now settles the result.
    shell.action("end");  // the retry saves it
    ASSERT_TRUE(shell.session().saved());
    shell.action("veska_practice");
    EXPECT_NE(shell.session().run_id(), unsaved_run);
    EXPECT_EQ(shell.session().state(), State::RUNNING);
    EXPECT_TRUE(shell.session().practice());

    // The document is fetched again because the settled run may have changed it; writing back the
    // earlier copy would undo that.
    doc = ProfileDocumentSeam::document(shell.profile());
    doc["selected"] = "kito_lan";
    ASSERT_TRUE(ProfileDocumentSeam::replace(shell.profile(), doc));
    shell.show_home();
    shell.action("veska_practice");  // another hero selected: nothing
    EXPECT_EQ(shell.session().state(), State::HOME);
}

TEST_F(ShellScreenActions, ATapOnTheOverlaysButtonsPausesAndResumes) {
    TovrinShell& shell = *rig.shell;
    shell.action("play");
    shell.tick();
    // Lays the overlay out first, since the control's rectangle is needed for the tap. The centre
    // is multiplied by the tree's scale to get event coordinates: at a scale of 2, a centre of
    // (100, 50) is tapped at (200, 100). A missing control ends only this lambda, and the test's
    // later checks still run.
    const auto tap_on = [&shell](const char* id) {
        shell.hud.layer(1280, 720);
        const ui::Control* target = shell.hud.find(id);
        ASSERT_NE(target, nullptr) << id;
        const glm::vec2 at = target->rect.centre() * shell.hud.tree().scale();
        AppEvent e;
        e.x = at.x;
        e.y = at.y;
        e.type = AppEvent::Type::POINTER_DOWN;
        shell.handle(e);
        // The release reuses the position of the press, so both halves of the tap land on the same
        // control.
        e.type = AppEvent::Type::POINTER_UP;
        shell.handle(e);
    };
    tap_on("pause");  // the run HUD's button
    EXPECT_EQ(shell.session().state(), State::PAUSED);
    EXPECT_EQ(shell.screen(), ScreenId::PAUSED);
    tap_on("resume");
    EXPECT_EQ(shell.session().state(), State::RUNNING);
    EXPECT_EQ(shell.screen(), ScreenId::RUN);
}

TEST_F(ShellScreenActions, EnterDoesNotRunAgainFromAnUnsavedResult) {
    TovrinShell& shell = *rig.shell;
    shell.action("play");
    for (int i = 0; i < 60; ++i) shell.tick();
    fail_next_save();
    shell.action("end");
    // Starting another run would change this id and move the session to RUNNING, so the two checks
    // after the key press cover both signs.
    const std::string run_id = shell.session().run_id();
    AppEvent enter;
    enter.type = AppEvent::Type::KEY_DOWN;
    enter.key = Key::ENTER;
    shell.handle(enter);
    EXPECT_EQ(shell.session().run_id(), run_id);
    EXPECT_EQ(shell.session().state(), State::RESULTS);
}

}  // namespace
}  // namespace solvane

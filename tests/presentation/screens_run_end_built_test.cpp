// The run-end and mission screens as the kit builds them: where the score figure stands, the rank
// line that lives only as long as its screen, the buttons a screen leaves out, and that every
// screen fits a landscape phone.
#include <gtest/gtest.h>

#include "application/run_session.h"
#include "infrastructure/online/solvane_online.h"
#include "infrastructure/profile_test_support.h"
#include "presentation/hud_fixture.h"
#include "presentation/screens/tovrin_screens.h"
#include "support/fakes.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

// Online and session are built from the members above them, so the order of declaration matters.
// Online has no settings and gets its state from show_online(), while SetUp leaves a run under way
// that a test only has to finish.
struct RunEndScreensBuilt : testing::HudFixture {
    testing::ProfileWorld world;
    testing::FakeHttp http;
    SolvaneOnline online{ProjectSettings{}, http, world.files, world.clock, world.random, testing::FOLDER};
    std::unique_ptr<TovrinProfile> profile = world.open();
    TovrinSession session{*profile, [this](std::uint8_t* out, std::size_t n) { return world.random.fill(out, n); }};
    std::unique_ptr<TovrinScreens> screens;

    // A backend without sign-ups; a member (without tokens) when an account is named.
    void show_online(const std::string& account_id = "", std::optional<ConfirmedRank> rank = std::nullopt) {
        // Each call stages a new state, so an account or rank left out does not carry over from
        // the call before. An empty account ID means a guest.
        SolvaneOnline::Staged state;
        state.registration_enabled = false;
        state.account_id = account_id;
        state.standard_rank = rank;
        online.stage(state);
    }

    void SetUp() override {
        HudFixture::SetUp();
        // The screens need a hud to draw on, so nothing further is set up without one.
        if (!hud) return;
        screens = std::make_unique<TovrinScreens>(*hud, false);
        session.begin(7);
        // Score and time are set on the runner directly, so no run has to be played before
        // finish().
        session.staged_runner().score = 1500.0;
        session.staged_runner().time = 60.0;
    }

    // Only the direct children of the stack are listed, from top to bottom. Whatever is neither a
    // label nor a button, such as the trophy, becomes [drawing], which lets a test compare the
    // order alone.
    std::vector<std::string> stack_texts() {
        std::vector<std::string> texts;
        for (const auto& child : hud->stack()->children()) {
            if (auto* l = dynamic_cast<ui::Label*>(child.get())) texts.push_back(l->text());
            else if (dynamic_cast<ui::Button*>(child.get())) texts.push_back("[button]");
            else texts.push_back("[drawing]");
        }
        return texts;
    }
};

TEST_F(RunEndScreensBuilt, ScoreFigureStandsUnderTheTitleOrUnderTheTrophy) {
    session.finish();  // a fresh profile's best is 0: a new record
    ASSERT_TRUE(session.new_record());
    screens->results(session, *profile, online, {});
    auto texts = stack_texts();
    ASSERT_GE(texts.size(), 5u);
    // Just after the build a record's figure reads 0 although the run scored 1500; below, without
    // a record, it reads 1500 at once.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              (std::vector<std::string>{"★  PERSONAL RECORD  ★", "NEW HIGH SCORE", "[drawing]", "0"}));

    TovrinProfile::Document doc = ProfileDocumentSeam::document(*profile);
    // A stored best of 9000 is well above 1500, so the next run cannot be a record and the plain
    // title is used.
    doc["league_best"] = 9000;
    ASSERT_TRUE(ProfileDocumentSeam::replace(*profile, doc));
    // A finished run cannot serve twice here: a new one is begun and its score set again.
    session.begin(7);
    session.staged_runner().score = 1500.0;
    session.finish();
    screens->results(session, *profile, online, {});
    texts = stack_texts();
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 2),
              (std::vector<std::string>{"Run complete", "1500"}));
}

TEST_F(RunEndScreensBuilt, RankLineShowsWhatTheServerConfirmedAndIsHandedToItsOwner) {
    show_online("0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f");
    session.finish();
    // The label is handed back so that its owner can change it while the screen is up. A member
    // without a confirmed rank gets the waiting text.
    const ui::Label* waiting = screens->results(session, *profile, online, {});
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->text(), "Waiting for a live rank.");

    show_online("0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f", ConfirmedRank{3, 1200, {}});
    const ui::Label* ranked = screens->results(session, *profile, online, {});
    ASSERT_NE(ranked, nullptr);
    // The line shows the best of 1200 that came with the rank, not the 1500 of the run just
    // finished.
    EXPECT_EQ(ranked->text(), "League rank #3 · Best 1200");

    show_online();  // a guest is invited to join instead
    // No rank line is built for a guest, so callers must be ready for null.
    EXPECT_EQ(screens->results(session, *profile, online, {}), nullptr);
}

TEST_F(RunEndScreensBuilt, UnsavedRunOffersRetryAloneThenTheWayOut) {
    show_online();
    // The number of steps so far is the index of the next one, so the fault hits the first file
    // step of finish().
    world.files.inject(testing::FaultFiles::Fault::FAIL, static_cast<int>(world.files.steps.size()));
    session.finish();
    screens->results(session, *profile, online, {});
    lay_out();
    // After one failure the only way on is to try again; every other button would lose the run.
    EXPECT_NE(find<ui::Button>("end"), nullptr);
    for (const char* absent : {"play", "join_rank", "home", "result_leaderboard", "leave_unsaved"}) {
        EXPECT_EQ(find(absent), nullptr) << absent;
    }

    world.files.inject(testing::FaultFiles::Fault::FAIL, static_cast<int>(world.files.steps.size()));
    // Calling finish() again retries the save. The fault is injected anew because the first was
    // used up, and it is this second failure that brings the button for leaving.
    session.finish();
    screens->results(session, *profile, online, {});
    lay_out();
    auto* leave = find<ui::Button>("leave_unsaved");
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->text_color(), TovrinHud::TEXT) << "not primary";
    // The tap needs the button's place on the screen, so lay_out() has to come first.
    tap(leave->rect.centre());
    EXPECT_EQ(actions, std::vector<std::string>{"leave_unsaved"});
}

TEST_F(RunEndScreensBuilt, QuizOptionsAreTallButtonsThatSendTheirIndex) {
    const std::int64_t day = profile->quiz_day();
    screens->daily_mission(*profile, day, -1);
    lay_out();
    for (int i = 0; i < 3; ++i) {
        auto* option = find<ui::Button>("quiz_answer/" + std::to_string(i));
        ASSERT_NE(option, nullptr);
        // The options hold whole sentences and are pressed by finger, so each needs a minimum
        // height.
        EXPECT_GE(option->rect.h, 52.0f);
    }
    auto* home = find<ui::Button>("home");
    auto* bonus = find<ui::Button>("mission_bonus");
    ASSERT_TRUE(home && bonus);
    // The two links share one row at equal width; the tolerances leave room for rounding in the
    // layout.
    EXPECT_NEAR(home->rect.w, bonus->rect.w, 1.0f);
    EXPECT_NEAR(home->rect.y, bonus->rect.y, 0.5f);
    tap(find<ui::Button>("quiz_answer/1")->rect.centre());
    EXPECT_EQ(actions, std::vector<std::string>{"quiz_answer/1"});
}

TEST_F(RunEndScreensBuilt, EveryScreenFitsUprightAndOnItsSide) {
    show_online("0f8e2d3c-1b4a-4c5d-9e6f-7a8b9c0d1e2f");
    TovrinSession::Staged rewound;
    rewound.assisted = true;
    session.stage(rewound);
    session.staged_runner().crash = 1;  // a crash line, the rewind line and the rank block: the tallest results
    session.finish();
    // One stored answer serves both quiz screens below: with -1 they show the second question,
    // with 0 the feedback on this answer.
    ASSERT_TRUE(profile->answer_quiz(profile->quiz_day(), 0, 1));
    // The builders are kept as functions because each runs once per screen size. They capture by
    // reference and must stay within this test.
    const std::vector<std::pair<const char*, std::function<void()>>> builds = {
        {"pause", [&] { screens->paused(); }},
        {"second", [&] { screens->second(session); }},
        {"results", [&] { screens->results(session, *profile, online, {}); }},
        {"leave", [&] { screens->leave_unsaved(); }},
        {"quiz", [&] { screens->daily_mission(*profile, profile->quiz_day(), -1); }},
        {"quiz feedback", [&] { screens->daily_mission(*profile, profile->quiz_day(), 0); }},
        {"choice", [&] { screens->mission(*profile, "Progress could not be saved. Try again."); }},
    };
    for (const auto& [w, h] : {std::pair{1280, 720}, {1080, 2340}}) {
        // The size is set before building, so that a screen which arranges itself by shape sees
        // the right one.
        resize(w, h);
        for (const auto& [name, build] : builds) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            build();
            lay_out();
            ASSERT_NE(hud->menu_panel(), nullptr);
            // A negative top would mean that the panel has grown past the upper edge, where its
            // title could no longer be read.
            EXPECT_GE(hud->menu_panel()->rect.y, 0.0f);
        }
    }
}

}  // namespace
}  // namespace solvane

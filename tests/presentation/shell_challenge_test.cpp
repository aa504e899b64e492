/*
 * Starts a whole shell with a fake activity that can hand it a challenge link, and checks when the
 * link is taken up, when a rank reply still counts and when the download page opens. SetUp fills
 * in the settings, the host and the activity before rig.restart(), so the shell under test starts
 * with all of them. The tests then let frames pass by hand, pick the rank request out of the fake
 * HTTP calls by its URL and answer it themselves.
 */
#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
using testing::ShellRig;

constexpr double TICK = TovrinRunner::TICK_SECONDS;

struct LinkActivity final : AndroidActivity {
    std::optional<std::string> link;
    std::optional<std::string> opening_link() override { return link; }
    void forget_opening_link() override { link.reset(); }
    bool wifi = true;
    bool on_wifi() override { return wifi; }
};

// A game that the backend and the distribution host are configured for, on an activity that a
// challenge link can open.
class Challenge : public ::testing::Test {
protected:
    void SetUp() override {
        rig.settings.set("online/base_url", "https://backend.example");
        rig.settings.set("online/publishable_key", "sv_publishable_test_0123456789abcdef");
        rig.distribution_host = "play.example";
        rig.android = &activity;
        rig.restart();
    }
    TovrinShell& shell() { return *rig.shell; }
    // The newest call to the challenge rank, or nothing.
    const testing::FakeHttp::Call* rank_call() const {
        // Walks from the newest call back, past requests for other things. The pointer points into
        // rig.http.calls, so use it before that list changes.
        for (auto it = rig.http.calls.rbegin(); it != rig.http.calls.rend(); ++it)
            if (it->request.url.find("sv_challenge_rank") != std::string::npos) return &*it;
        return nullptr;
    }
    void answer_rank(const std::string& body) {
        for (auto it = rig.http.calls.begin(); it != rig.http.calls.end(); ++it) {
            if (it->request.url.find("sv_challenge_rank") == std::string::npos) continue;
            // Taken out of the list before done() runs, because the reply may make the shell send
            // new requests and change the list under the iterator.
            auto call = std::move(*it);
            rig.http.calls.erase(it);
            call.done(HttpReply{200, "application/json", body});
            return;
        }
    }

    // Declared before the rig, which holds its address, so it is destroyed after it.
    LinkActivity activity;
    ShellRig rig;
};

TEST_F(Challenge, ALinkDuringARunIsTakenUpWithinThreeSecondsOfComingHome) {
    shell().action("play");
    activity.link = "https://play.example/play?mode=rewind&runner=Kito%20Lan";
    for (int i = 0; i < 4 * 60; ++i) {
        shell().tick();
        shell().frame(TICK);
    }
    EXPECT_EQ(shell().screen(), ScreenId::RUN);  // never during a run
    shell().action("home");
    int frames = 0;
    // The cap of 240 frames ends the loop when the link is never taken up; the screen check below
    // then fails.
    while (shell().screen() == ScreenId::HOME && frames < 4 * 60) {
        shell().frame(TICK);
        ++frames;
    }
    EXPECT_EQ(shell().screen(), ScreenId::LEADERBOARD);
    EXPECT_LE(frames, 3 * 60 + 1);
    EXPECT_TRUE(rig.online->board_assisted());
    ASSERT_NE(rank_call(), nullptr);
    EXPECT_NE(rank_call()->request.body.find("\"p_alias\":\"Kito Lan\""), std::string::npos) << rank_call()->request.body;
}

TEST_F(Challenge, ARankIsTakenOnlyWhileThePlayerStaysOnThatChallengersBoard) {
    for (const bool moved_on : {false, true}) {
        SCOPED_TRACE(moved_on);
        rig.http.calls.clear();
        activity.link = "https://play.example/play?mode=standard&runner=Kito%20Lan";
        shell().action("home");
        shell().frame(3.0);  // the look for links every 3 s at home
        ASSERT_EQ(shell().screen(), ScreenId::LEADERBOARD);
        ASSERT_NE(rank_call(), nullptr);
        // The player changes tab while the rank is still on its way, so the late reply belongs to
        // a board no longer shown.
        if (moved_on) shell().action("ranked_rewind");
        answer_rank(R"([{"position": 4, "score": 10210}])");
        EXPECT_EQ(shell().challenge_rank().has_value(), !moved_on);
    }
}

TEST_F(Challenge, TheUpdateButtonOpensTheDownloadPageOnlyOnWifi) {
    shell().action("get_update");
    activity.wifi = false;
    shell().action("get_update");
    EXPECT_EQ(rig.browser.opened, (std::vector<std::string>{"https://play.example/get"}));
}

}  // namespace
}  // namespace solvane

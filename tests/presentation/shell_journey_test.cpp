#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

#include "domain/autopilot.h"
#include "platform/files/posix_files.h"
#include "platform/http/curl_http.h"
#include "platform/settings/project_settings.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "platform/ui/check_box.h"
#include "platform/ui/text_field.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"
#include "support/backend.h"
#include "shown_account_form.h"
#include "support/player_moves.h"
#include "support/profile_document_seam.h"

namespace solvane {
namespace {

using State = TovrinSession::State;
constexpr double TICK = TovrinRunner::TICK_SECONDS;
constexpr std::int64_t GEAR_PRICE = 350;

// A player's whole visit, on the real shell, the real profile files and the reference backend on
// loopback: sign up, a run with a Second Chance, the sync and the board, the shop, the quiz, the
// settings. Afterwards the files and the server's tables must show each step exactly once.
class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend_.ok()) << backend_.problem();
        settings_.set("online/base_url", backend_.origin());
        settings_.set("online/publishable_key", testing::TEST_PUBLISHABLE_KEY);
        settings_.set("online/registration_enabled", "true");
        online_.emplace(settings_, http_, files_, clock_, random_, dir_.path());
        distribution_.emplace("", http_, clock_, nullptr);
        ShellSetup setup;
        setup.first_seed = 7;
        shell_.emplace(assets_, ShellServices{files_, dir_.path(), random_, clock_, *online_, *distribution_, nullptr},
                       std::move(setup));
    }

    TovrinShell& shell() { return *shell_; }
    TovrinRunner& runner() { return shell().session().staged_runner(); }

    // Frames (and their network replies) until `done`, or fails after 20 s.
    template <class Done>
    bool frames_until(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http_.pump(5);
            shell().frame(TICK);
        }
        return true;
    }
    // The run's ticks while it runs, steered by the bot while `steer` says so; a frame now and
    // then, as a slow device would draw them.
    void run(const std::function<bool()>& steer) {
        const Autopilot pilot;
        for (int i = 0; i < 60 * 600 && shell().session().state() == State::RUNNING; ++i) {
            if (steer()) {
                if (const auto input = pilot.decide(runner())) shell().command(*input);
            }
            shell().tick();
            if (i % 12 == 0) shell().frame(12 * TICK);
        }
        shell().frame(TICK);
    }
    std::string sql(const std::string& statement) { return backend_.sql(statement); }

    testing::Backend backend_;
    testing::TempDir dir_;
    PosixFiles files_;
    SystemClock clock_;
    SystemRandom random_;
    CurlHttp http_{testing::test_certificate().certificate};
    ProjectSettings settings_;
    std::optional<SolvaneOnline> online_;
    std::optional<TovrinDistribution> distribution_;
    TovrinAssets assets_;
    std::optional<TovrinShell> shell_;
};

TEST_F(Journey, SignUpRunSyncShopQuizAndSettingsEachHappenOnce) {
    // Sign up from the home screen.
    shell().action("join_home");
    ASSERT_EQ(shell().screen(), ScreenId::ACCOUNT);
    ASSERT_TRUE(testing::shown_account_form(shell().hud).password && testing::shown_account_form(shell().hud).player_name && testing::shown_account_form(shell().hud).adult);
    testing::shown_account_form(shell().hud).player_name->set_text("Ravu K");
    testing::shown_account_form(shell().hud).password->set_text("correct horse");
    testing::shown_account_form(shell().hud).adult->checked = true;
    shell().action("authenticate");
    ASSERT_TRUE(frames_until([&] { return shell().screen() == ScreenId::LEADERBOARD; })) << online_->status();
    const std::string account = online_->account_id();
    EXPECT_EQ(shell().profile().path(), dir_.file("member-" + account + ".json"));
    EXPECT_EQ(sql("SELECT player_name FROM accounts"), "Ravu K");

    // A run: the bot gathers the water for the shop, then nobody steers until the crash.
    shell().action("home");
    shell().action("play");
    run([&] { return runner().water < GEAR_PRICE + 10; });
    ASSERT_EQ(shell().session().state(), State::SECOND_CHANCE);
    const std::string run_id = shell().session().run_id();
    shell().action("rewind");
    ASSERT_EQ(shell().session().state(), State::REWIND);
    ASSERT_TRUE(frames_until([&] { return shell().session().state() == State::RUNNING; }));
    run([] { return false; });
    ASSERT_EQ(shell().session().state(), State::RESULTS);
    ASSERT_TRUE(shell().session().saved());
    const auto score = static_cast<std::int64_t>(runner().score);
    const std::int64_t water = shell().profile().water();
    EXPECT_GE(water, GEAR_PRICE);

    // The results start the sync; the board then shows the run.
    ASSERT_TRUE(frames_until([&] { return sql("SELECT count(*) FROM runs") == "1" && !online_->busy(); }));
    EXPECT_EQ(sql("SELECT run_id || ' ' || score || ' ' || assisted || ' ' || verified FROM runs"),
              run_id + " " + std::to_string(score) + " true true");
    shell().action("result_leaderboard");
    // A rewound run stands on the "With Rewind" board.
    EXPECT_TRUE(online_->board_assisted());
    ASSERT_TRUE(frames_until([&] { return online_->board_tab().live && online_->stored_boards().contains("true"); }));
    EXPECT_NE(online_->stored_boards()["true"].dump().find("Ravu K"), std::string::npos) << online_->stored_boards().dump();
    EXPECT_EQ(shell().profile().run_status(run_id), "recorded");  // no longer pending

    // The shop, with the water the run earned.
    shell().action("home");
    shell().action("gear_shop");
    shell().action("gear/hydro_sneakers");
    EXPECT_TRUE(shell().profile().has_gear("hydro_sneakers"));
    EXPECT_EQ(shell().profile().water(), water - GEAR_PRICE);
    shell().action("gear/hydro_sneakers");  // owned: paid once
    EXPECT_EQ(shell().profile().water(), water - GEAR_PRICE);

    // The daily quiz: three answers.
    shell().action("mission");
    for (int i = 0; i < 3; ++i) {
        shell().action("quiz_answer/0");
        shell().action("quiz_next");
    }
    EXPECT_EQ(shell().profile().quiz_answers(shell().profile().quiz_day()).size(), 3u);

    // Settings: a switch, and a slider saved once it stands still.
    shell().action("settings");
    const bool haptics = shell().profile().preference_on("haptics");
    shell().action("option/haptics");
    EXPECT_NE(shell().profile().preference_on("haptics"), haptics);
    shell().action("audio_settings");
    ASSERT_TRUE(testing::move_slider(shell(), "music_volume", 0.3));
    for (int i = 0; i < 30; ++i) shell().frame(TICK);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["music_volume"].get<double>(), 0.3);
    shell().action("audio_back");
    shell().action("home");
    EXPECT_EQ(shell().screen(), ScreenId::HOME);

    // What the files and the server hold after a new start of the game: each step once.
    const std::int64_t final_water = shell().profile().water();  // the quiz pays for right answers
    EXPECT_GE(final_water, water - GEAR_PRICE);
    shell_.reset();
    online_.reset();
    online_.emplace(settings_, http_, files_, clock_, random_, dir_.path());
    EXPECT_EQ(online_->account_id(), account);  // the sign-in was kept
    TovrinProfile member(files_, random_, clock_, dir_.file("member-" + account + ".json"));
    member.load_local();
    const auto& runs = ProfileDocumentSeam::document(member)["runs"];
    EXPECT_EQ(std::count_if(runs.begin(), runs.end(), [&](const auto& r) { return r.value("id", "") == run_id; }), 1);
    EXPECT_EQ(member.water(), final_water);
    EXPECT_TRUE(member.has_gear("hydro_sneakers"));
    EXPECT_EQ(member.quiz_answers(member.quiz_day()).size(), 3u);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(member)["prefs"]["music_volume"].get<double>(), 0.3);
    EXPECT_EQ(sql("SELECT count(*) FROM runs"), "1");
    EXPECT_EQ(sql("SELECT count(*) FROM accounts"), "1");
}

}  // namespace
}  // namespace solvane

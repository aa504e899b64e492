// A player's way through the account and leaderboard screens against the reference backend:
// sign up from the form with the age box ticked, play a run, find it on the board after the
// sync, sign out, and sign in again with the Runner ID the account page shows.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "platform/files/memory_files.h"
#include "platform/http/curl_http.h"
#include "platform/system/clock.h"
#include "platform/system/secure_random.h"
#include "presentation/shell/tovrin_shell.h"
#include "presentation/world/assets.h"
#include "support/backend.h"
#include "support/device_fakes.h"
#include "shown_account_form.h"

namespace solvane {
namespace {

using State = TovrinSession::State;

// The services are members declared ahead of the shell that receives them, so destruction runs the
// other way and the shell goes first. A new member handed to the shell belongs above it for the
// same reason.
class OnlineScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the test framework skip the test body, so a backend that
        // did not start gives its own problem text instead of a chain of timeouts.
        ASSERT_TRUE(backend.ok()) << backend.problem();
        settings.set("online/base_url", backend.origin());
        settings.set("online/publishable_key", testing::TEST_PUBLISHABLE_KEY);
        settings.set("online/registration_enabled", "true");
        // The client is constructed from the settings, so the backend's origin and key have to be
        // in place before this line.
        online.emplace(settings, http, files, clock, random, FOLDER);
        distribution.emplace("", http, clock, nullptr);
        ShellSetup setup;
        setup.first_seed = 7;
        shell.emplace(assets, ShellServices{files, FOLDER, random, clock, *online, *distribution, &clipboard}, setup);
    }
    // Frames go on while the network answers, as in the game.
    void wait_until(const std::function<bool()>& done) {
        // Twenty seconds on a clock that does not jump bounds the wait, so a lost reply fails the
        // test instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // Both steps are needed on each pass: pumping moves the transfers along, and the frame
            // lets the shell act on what has arrived.
            http.pump(5);
            shell->frame(TovrinRunner::TICK_SECONDS);
        }
        // The condition is checked once more, so one met on the last pass still counts. A failed
        // assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(done()) << "still waiting on " << screen_name(shell->screen()) << ", status: " << online->status();
    }
    void settle() {
        // All three must hold in the same pass. If nothing was started beforehand, this returns at
        // once, so call it after the action that sends something.
        wait_until([this] { return http.in_flight() == 0 && !online->busy() && !online->board_tab().loading; });
    }
    void submit_form() {
        // The same action submits sign-up and sign-in. Reaching the leaderboard is the sign of
        // success, and settling afterwards lets the board finish loading.
        shell->action("authenticate");
        wait_until([this] { return shell->screen() == ScreenId::LEADERBOARD; });
        settle();
    }
    std::vector<std::string> board_texts() {
        std::vector<std::string> texts;
        // Without a list on screen the result is empty, so a later search fails as an ordinary
        // expectation and no null pointer is followed.
        if (const ui::Control* standings = list_in(shell->hud.tree().root())) collect(*standings, texts);
        return texts;
    }
    // Depth first, testing the control itself before its children; the first list met wins. The
    // pointer belongs to the screen's tree.
    static const ui::Control* list_in(const ui::Control& c) {
        if (dynamic_cast<const ui::ScrollList*>(&c)) return &c;
        for (const auto& child : c.children())
            if (const ui::Control* found = list_in(*child)) return found;
        return nullptr;
    }
    static void collect(const ui::Control& c, std::vector<std::string>& out) {
        if (auto* label = dynamic_cast<const ui::Label*>(&c)) out.push_back(label->text());
        for (const auto& child : c.children()) collect(*child, out);
    }

    static constexpr const char* FOLDER = "/data";
    testing::Backend backend;
    ProjectSettings settings;
    MemoryFiles files;
    SystemClock clock;
    SystemRandom random;
    CurlHttp http{testing::test_certificate().certificate};
    testing::FakeClipboard clipboard;
    // Optional because construction has to wait for SetUp, when the backend's origin is known.
    std::optional<SolvaneOnline> online;
    std::optional<TovrinDistribution> distribution;
    TovrinAssets assets;
    std::optional<TovrinShell> shell;
};

TEST_F(OnlineScreens, SignUpRunSeeTheBoardSignOutAndBackInByRunnerId) {
    shell->action("join_home");
    ASSERT_EQ(shell->screen(), ScreenId::ACCOUNT);
    const AccountForm sign_up = testing::shown_account_form(shell->hud);
    ASSERT_NE(sign_up.adult, nullptr);
    sign_up.player_name->set_text("Naledi R");
    sign_up.password->set_text("correct horse battery");
    sign_up.adult->toggle();
    submit_form();
    ASSERT_TRUE(shell->profile().is_member());
    const std::string account = online->account_id();

    shell->action("play");
    // At most 480 ticks, fewer if the run leaves the running state by itself. Both outcomes are
    // accepted, hence the conditional pause below.
    for (int i = 0; i < 60 * 8 && shell->session().state() == State::RUNNING; ++i) {
        shell->tick();
        shell->frame(TovrinRunner::TICK_SECONDS);
    }
    if (shell->session().state() == State::RUNNING) shell->action("pause");
    shell->action("end");
    ASSERT_EQ(shell->screen(), ScreenId::RESULTS);
    // The fraction is cut off before the conversion to text, since the board is searched for a
    // whole number as an exact string.
    const std::string score = std::to_string(static_cast<std::int64_t>(shell->session().model()->score));
    settle();
    EXPECT_EQ(shell->profile().run_status(shell->session().run_id()), "recorded");

    shell->action("result_leaderboard");
    settle();
    const std::vector<std::string> texts = board_texts();
    // Name and score are looked up separately anywhere in the list, so this does not prove that
    // they stand in the same row.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Naledi R"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), score), texts.end());

    shell->action("account");
    // Copied before signing out, because it is typed into the sign-in form afterwards.
    const std::string runner_id = online->crew_id();
    ASSERT_FALSE(runner_id.empty());
    shell->action("copy_runner_id");
    EXPECT_EQ(clipboard.copied, runner_id);
    shell->action("signout");
    settle();
    EXPECT_FALSE(shell->profile().is_member());
    const AccountForm sign_in = testing::shown_account_form(shell->hud);
    ASSERT_NE(sign_in.email, nullptr);  // the sign-in form again

    // The Runner ID goes into the email field, which takes either. The account id compared below
    // shows that this led back to the same account and not to a new one.
    sign_in.email->set_text(runner_id);
    sign_in.password->set_text("correct horse battery");
    submit_form();
    EXPECT_EQ(online->account_id(), account);
    EXPECT_EQ(online->display_alias(), "Naledi R");
    EXPECT_EQ(shell->profile().run_status(shell->session().run_id()), "");  // a new session on the member profile
}

}  // namespace
}  // namespace solvane

// The leaderboard, account, hero, shop, gear, settings and audio actions on a whole shell
// without a display: what each leads to, what it changes in the profile and what it refuses.
#include <gtest/gtest.h>

#include <tuple>

#include "infrastructure/fault_files.h"
#include "support/profile_document_seam.h"
#include "support/shell_rig.h"
#include "shown_account_form.h"

namespace solvane {
namespace {

using nlohmann::json;
using Fault = testing::FaultFiles::Fault;
using Rig = testing::BasicShellRig<testing::FaultFiles>;

// Shared by the sign-in reply and the staged member, so both speak of the same account.
const char* const ACCOUNT = "0b7c4c2e-6f1e-4a55-9d51-3c2f0e8a9b11";

// The body of a successful answer, used for signing in (200) and signing up (201) alike. Its email
// is what the runner ID SV-ABCDEFGHIJK2 becomes in lower case with the crew domain added.
json session_reply() {
    return {{"access_token", "a1"},
            {"refresh_token", "r1"},
            {"expires_in", 3600},
            {"user", {{"id", ACCOUNT}, {"email", "sv-abcdefghijk2@crew.solvane.invalid"},
                      {"user_metadata", {{"alias", "Ravu K"}}}}}};
}

// A whole shell on files that can be made to fail. It starts without a backend; a test that needs
// one calls online_rig() first, because that restarts the shell, and whatever was opened or looked
// up before belongs to the old one.
class ShellMenus : public ::testing::Test {
protected:
    void online_rig() {
        rig.settings.set("online/base_url", "https://api.solvane.test");
        rig.settings.set("online/publishable_key", "sv_publishable_abcdefghijklmnop");
        rig.settings.set("online/registration_enabled", "true");
        rig.restart();
    }
    // Copies the profile's document, changes the one figure and puts the whole back, so no run has
    // to earn the water. A failed ASSERT here leaves only this helper, not the test that called
    // it.
    void give_water(std::int64_t water) {
        TovrinProfile::Document doc = ProfileDocumentSeam::document(shell().profile());
        doc["water"] = water;
        ASSERT_TRUE(ProfileDocumentSeam::replace(shell().profile(), doc));
    }
    // Counts saves by their last step, the rename of the ".next" file over the profile. However
    // many steps a save takes before that, it counts once.
    int writes_of_profile() const {
        int writes = 0;
        for (const std::string& step : rig.files.steps)
            if (step.rfind("rename ", 0) == 0 && step.find("tovrin_run.json.next") != std::string::npos) ++writes;
        return writes;
    }
    TovrinShell& shell() { return *rig.shell; }
    // Searches the menu's tree for a label with exactly this text, depth first. Without a starting
    // point it begins at the menu, and with no menu open the answer is false. Use mentions() for
    // part of a text.
    bool says(const std::string& text, const ui::Control* from = nullptr) {
        if (!from) from = shell().hud.menu();
        if (!from) return false;
        if (auto* label = dynamic_cast<const ui::Label*>(from); label && label->text() == text) return true;
        for (const auto& child : from->children())
            if (says(text, child.get())) return true;
        return false;
    }
    // A label of the overlay holds the text among its lines.
    bool mentions(const std::string& text, const ui::Control* from = nullptr) {
        if (!from) from = shell().hud.menu();
        if (!from) return false;
        if (auto* label = dynamic_cast<const ui::Label*>(from); label && label->text().find(text) != std::string::npos)
            return true;
        for (const auto& child : from->children())
            if (mentions(text, child.get())) return true;
        return false;
    }
    // Null when no menu is open, when nothing has that name or when the control is not a button.
    // Screens may rebuild their menu, so look the button up again after an action instead of
    // keeping the pointer.
    ui::Button* shown(const std::string& action) {
        return shell().hud.menu() ? dynamic_cast<ui::Button*>(shell().hud.menu()->find(action)) : nullptr;
    }

    Rig rig;
};

TEST_F(ShellMenus, HeroBrowsingWrapsAndTheShopOpensOnTheLastHero) {
    struct Step { const char* action; ScreenId screen; const char* hero; };
    // Each step goes on from where the one before it left off, so the order of the rows matters.
    // Stepping back from the first hero, ravu, wraps to lirae, and stepping on from lirae wraps to
    // ravu. The shop opens on lirae whatever hero was shown before, and shop_back stays in the
    // shop.
    for (const Step& s : {Step{"heroes", ScreenId::HEROES, "ravu"}, {"hero_previous", ScreenId::HEROES, "lirae"},
                          {"hero_next", ScreenId::HEROES, "ravu"}, {"shop", ScreenId::SHOP, "lirae"}, {"shop_next", ScreenId::SHOP, "ravu"},
                          {"shop_previous", ScreenId::SHOP, "lirae"}, {"shop_back", ScreenId::SHOP, "lirae"}}) {
        SCOPED_TRACE(s.action);
        shell().action(s.action);
        EXPECT_EQ(shell().screen(), s.screen);
        EXPECT_EQ(shell().world().street.hero->clothes.id, s.hero);
    }
}

TEST_F(ShellMenus, ASwipeOverTheStreetBrowsesAndOneOverThePanelDoesNot) {
    shell().action("heroes");
    shell().hud.layer(1080, 2340);
    shell().hud.lay_out();
    // The panel's rect is in the HUD's own units; the scale turns it into the pixels that pointer
    // events use.
    const float panel_top = shell().hud.menu_panel()->rect.y * shell().hud.tree().scale();
    const auto swipe = [&](float y, float dx) {
        shell().hud.lay_out();  // as the frame before it would
        for (AppEvent::Type type : {AppEvent::Type::POINTER_DOWN, AppEvent::Type::POINTER_UP}) {
            AppEvent e;
            e.type = type;
            e.pointer = 7;
            // Only a press and a release are sent, with no move between them, so the swipe is
            // judged by where it ends: with dx at -40, from 600 to 560.
            e.x = 600 + (type == AppEvent::Type::POINTER_UP ? dx : 0);
            e.y = y;
            shell().handle(e);
        }
    };
    swipe(panel_top - 300, -40);
    EXPECT_EQ(shell().world().street.hero->clothes.id, "kito_lan");
    // 60 px below the panel's top edge the same swipe leaves the hero alone. The swipe back after
    // it would not end on ravu if this one had counted.
    swipe(panel_top + 60, -40);
    EXPECT_EQ(shell().world().street.hero->clothes.id, "kito_lan");
    swipe(panel_top - 300, 40);
    EXPECT_EQ(shell().world().street.hero->clothes.id, "ravu");
}

TEST_F(ShellMenus, UnlockingAndSelectingGoThroughTheProfile) {
    give_water(600);
    testing::browse(shell(), ScreenId::HEROES, 2);  // Ozi Pello, 500 water
    ASSERT_NE(shown("hero_unlock"), nullptr);
    // Unlocking pays 500 of the 600 water and leaves 100, but does not yet select the hero; that
    // is the separate action below, which also leads home.
    shell().action("hero_unlock");
    EXPECT_TRUE(shell().profile().owns("ozi_pello"));
    EXPECT_EQ(shell().profile().water(), 100);
    shell().action("hero_select");
    EXPECT_EQ(shell().screen(), ScreenId::HOME);
    EXPECT_EQ(shell().profile().selected_hero(), "ozi_pello");

    testing::browse(shell(), ScreenId::HEROES, 3);  // Miruva, 1200: short of water, refused
    // A refusal must change nothing: the hero stays locked and the 100 water stays whole.
    shell().action("hero_unlock");
    EXPECT_FALSE(shell().profile().owns("miruva"));
    EXPECT_EQ(shell().profile().water(), 100);
}

TEST_F(ShellMenus, AFailedSaveIsSaidOnTheSameScreen) {
    testing::browse(shell(), ScreenId::HEROES, 1);
    // Steps are numbered from the start of the rig, so the count so far names the next one, here
    // the first of the save that hero_select makes.
    rig.files.inject(Fault::FAIL, static_cast<int>(rig.files.steps.size()));
    shell().action("hero_select");
    EXPECT_EQ(shell().screen(), ScreenId::HEROES);
    // Browsing had moved on to another hero, but the choice in the profile is still the old one
    // after the failed save.
    EXPECT_EQ(shell().profile().selected_hero(), "ravu");
}

TEST_F(ShellMenus, BuyNowOnlyForAHeroWithADollarPriceNotOwned) {
    testing::browse(shell(), ScreenId::SHOP, 0);  // a starter: no dollar price
    // Asked for directly, although this hero has no dollar price: the action itself must refuse
    // and leave the shop open.
    shell().action("buy_now");
    EXPECT_EQ(shell().screen(), ScreenId::SHOP);
    testing::browse(shell(), ScreenId::SHOP, 6);
    shell().action("buy_now");
    EXPECT_EQ(shell().screen(), ScreenId::SALES);
    // The copied text names the hero and the price that were on show when buy_now was pressed. The
    // button must still be there afterwards, so the player can copy again.
    shell().action("sales_copy");
    EXPECT_EQ(rig.clipboard.copied, "Hello, I’d like to ask about Veska ($14.99 USD) in Solvane for my school, team or "
                                    "event. Could you share more details?");
    EXPECT_NE(shown("sales_copy"), nullptr);
}

TEST_F(ShellMenus, GearWithWaterDressesTheHero) {
    // Exactly the price of the sneakers, and 100 short of the pack.
    give_water(350);
    shell().action("gear_shop");
    EXPECT_TRUE(shown("gear/explorer_pack")->disabled);
    // The button is disabled, but the action is called past it, so the refusal must lie in the
    // action as well. The unknown item two lines down is ignored in the same way.
    shell().action("gear/explorer_pack");  // 450: short
    shell().action("gear/hydro_sneakers");
    shell().action("gear/nothing_such");
    EXPECT_EQ(shell().screen(), ScreenId::GEAR_SHOP);
    EXPECT_EQ(ProfileDocumentSeam::document(shell().profile())["gear"], TovrinProfile::Document::array({"hydro_sneakers"}));
    EXPECT_EQ(shell().profile().water(), 0);
    // Disabled for a different reason than the pack: the sneakers are owned now.
    EXPECT_TRUE(shown("gear/hydro_sneakers")->disabled);
}

TEST_F(ShellMenus, SwitchesFlipAndOnlyTrueFalseOnesCount) {
    shell().action("settings");
    EXPECT_EQ(shell().screen(), ScreenId::SETTINGS);
    shell().action("option/haptics");
    EXPECT_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["haptics"], false);
    // A copy of the whole document, so that a stray change to any setting shows up, not only one
    // to the two asked for below.
    const auto before = ProfileDocumentSeam::document(shell().profile());
    // A volume is a number and cannot be flipped, and "unknown" is no setting at all; neither may
    // write anything.
    shell().action("option/music_volume");
    shell().action("option/unknown");
    EXPECT_EQ(ProfileDocumentSeam::document(shell().profile()), before);
    shell().action("audio_settings");
    // A switch on the audio screen must leave that screen open. The way back then goes one level
    // at a time, through the settings to home.
    shell().action("option/sound");
    EXPECT_EQ(shell().screen(), ScreenId::AUDIO_SETTINGS);
    EXPECT_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["sound"], false);
    shell().action("audio_back");
    EXPECT_EQ(shell().screen(), ScreenId::SETTINGS);
    shell().action("back_settings");
    EXPECT_EQ(shell().screen(), ScreenId::HOME);
}

TEST_F(ShellMenus, GraphicsStepsThroughItsChoicesAndTheLoopSeesEach) {
    shell().action("settings");
    EXPECT_EQ(shell().graphics_choice(), GraphicsChoice::AUTO);
    // One button goes round the three choices. The setting starts at auto, so the first press
    // gives smooth, the second sharp and the third auto again. The saved word, the value the loop
    // reads and the button's label must all change with each press.
    for (const auto& [saved, choice, label] :
         {std::tuple{"smooth", GraphicsChoice::SMOOTH, "Graphics   ·   Smooth"},
          std::tuple{"sharp", GraphicsChoice::SHARP, "Graphics   ·   Sharp"},
          std::tuple{"auto", GraphicsChoice::AUTO, "Graphics   ·   Auto"}}) {
        SCOPED_TRACE(saved);
        shell().action("option/graphics");
        EXPECT_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["graphics"], saved);
        EXPECT_EQ(shell().graphics_choice(), choice);
        ASSERT_NE(shown("option/graphics"), nullptr);
        EXPECT_EQ(shown("option/graphics")->text(), label);
    }
}

TEST_F(ShellMenus, SettingsFromThePauseReturnToIt) {
    shell().action("play");
    shell().tick();
    shell().action("pause");
    // The run stays paused underneath while the settings are shown, so back_settings leads to the
    // pause here, and to home when no run is waiting.
    shell().action("paused_settings");
    EXPECT_EQ(shell().session().state(), TovrinSession::State::PAUSED);
    shell().action("back_settings");
    EXPECT_EQ(shell().screen(), ScreenId::PAUSED);
}

TEST_F(ShellMenus, ThreeSliderMovesWithinTheDelayWriteOnceAfterTheLast) {
    shell().action("audio_settings");
    // The profile may have been written before this point, so only the difference counts.
    const int before = writes_of_profile();
    // The moves are 0.1 s apart and each one starts the delay again. When the loop ends, 0.3 s
    // have passed since the first move but only 0.1 s since the last.
    for (double level : {0.3, 0.35, 0.4}) {
        ASSERT_TRUE(testing::move_slider(shell(), "music_volume", level));
        shell().frame(0.1);
    }
    EXPECT_EQ(writes_of_profile(), before);
    // These two frames bring the time since the last move to 0.3 s, as long as had already passed
    // since the first move when nothing was written above. A delay counted from the first move
    // would fail there.
    shell().frame(0.1);
    shell().frame(0.1);
    EXPECT_EQ(writes_of_profile(), before + 1);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["music_volume"].get<double>(), 0.4);
    // Nothing is left to save, so a further second must not write again.
    shell().frame(1.0);
    EXPECT_EQ(writes_of_profile(), before + 1);
}

TEST_F(ShellMenus, LeavingTheAudioScreenSavesAtOnce) {
    shell().action("audio_settings");
    // No frame runs between this move and the next action, so the delayed save cannot have
    // happened and leaving the screen must do it.
    ASSERT_TRUE(testing::move_slider(shell(), "ui_volume", 0.2));
    shell().action("audio_credits");
    EXPECT_EQ(shell().screen(), ScreenId::AUDIO_CREDITS);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["ui_volume"].get<double>(), 0.2);
}

TEST_F(ShellMenus, TheAudioScreenSaysWhenThereIsNoSoundDeviceAndTheCreditsWhereToGetHelp) {
    const std::string silent = "No sound device was found, so the game is silent. These settings are kept for when there is one.";
    shell().action("audio_settings");
    // The rig gives the shell no mixer unless a test does, and the screen takes that as having no
    // sound device.
    EXPECT_TRUE(says(silent));
    shell().action("audio_credits");
    EXPECT_TRUE(mentions("Get help: talk to the clinic nurse or a school counsellor, or call Childline free on 116."));

    Mixer mixer;
    // The shell gets its mixer when it is built, so the change needs a restart to take effect.
    rig.setup.mixer = &mixer;
    rig.restart();
    shell().action("audio_settings");
    EXPECT_FALSE(says(silent));
    rig.setup.mixer = nullptr;
    rig.restart();  // the shell lets go of the mixer before it goes
}

TEST_F(ShellMenus, EveryWayOffTheAudioScreenSavesTheMovedLevelsAtOnce) {
    struct Case { const char* leave_by; ScreenId lands_on; double level; };
    // Every round uses a level of its own, so a value left by an earlier round cannot pass for a
    // save in this one. The last three ways jump straight to another screen without passing
    // through the settings.
    for (const Case& c : {Case{"audio_back", ScreenId::SETTINGS, 0.2}, {"home", ScreenId::HOME, 0.25},
                          {"leaderboard", ScreenId::LEADERBOARD, 0.3}, {"heroes", ScreenId::HEROES, 0.35}}) {
        SCOPED_TRACE(c.leave_by);
        shell().action("audio_settings");
        ASSERT_TRUE(testing::move_slider(shell(), "ui_volume", c.level));
        shell().action(c.leave_by);
        EXPECT_EQ(shell().screen(), c.lands_on);
        EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["ui_volume"].get<double>(), c.level);
    }
}

TEST_F(ShellMenus, GoingToTheBackgroundSavesTheLevelsAtOnce) {
    shell().action("audio_settings");
    ASSERT_TRUE(testing::move_slider(shell(), "gameplay_volume", 0.25));
    AppEvent away;
    away.type = AppEvent::Type::BACKGROUND;
    // The level must be in the profile when handle() returns: an app in the background may be
    // ended without drawing another frame.
    shell().handle(away);
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["gameplay_volume"].get<double>(), 0.25);
}

TEST_F(ShellMenus, AFailedAudioSaveIsUndoneAndSaid) {
    shell().action("audio_settings");
    ASSERT_TRUE(testing::move_slider(shell(), "music_volume", 0.9));
    rig.files.inject(Fault::FAIL, static_cast<int>(rig.files.steps.size()));
    // Long enough for the delay to run out in a single frame, so the save is tried here and meets
    // the fault.
    shell().frame(0.5);
    // The level from before the move, not the 0.9 that could not be kept; what the profile holds
    // in memory must match its file.
    EXPECT_DOUBLE_EQ(ProfileDocumentSeam::document(shell().profile())["prefs"]["music_volume"].get<double>(), 0.55);
    EXPECT_EQ(shell().screen(), ScreenId::AUDIO_SETTINGS);
    EXPECT_TRUE(says("Could not save audio settings."));
}

TEST_F(ShellMenus, NothingElseHappensWhileASignInIsAwaited) {
    online_rig();
    shell().action("account");
    ASSERT_EQ(shell().screen(), ScreenId::ACCOUNT);
    // Spaces and capitals as a player might type them. The request below must carry the ID
    // trimmed, in lower case and completed to an email address.
    testing::shown_account_form(shell().hud).email->set_text("  SV-ABCDEFGHIJK2 ");
    testing::shown_account_form(shell().hud).password->set_text("password123");
    shell().action("authenticate");
    EXPECT_EQ(testing::shown_account_form(shell().hud).password, nullptr);  // the form gave way to "Connecting…"
    EXPECT_TRUE(says("Connecting…"));
    EXPECT_EQ(json::parse(rig.http.calls.at(0).request.body)["email"], "sv-abcdefghijk2@crew.solvane.invalid");
    // Neither action may do anything while the reply is awaited, or the answer would arrive at a
    // screen that did not ask for it.
    shell().action("play");
    shell().action("home");
    EXPECT_EQ(shell().screen(), ScreenId::ACCOUNT);
    // The reply is handled inside answer(): the screen and the profile have changed without a tick
    // or a frame.
    rig.http.answer(200, session_reply().dump());
    EXPECT_EQ(shell().screen(), ScreenId::LEADERBOARD);
    EXPECT_TRUE(shell().profile().is_member());
}

TEST_F(ShellMenus, AFailedSignInComesBackToTheFormWithTheMessage) {
    online_rig();
    // Opens the form for a new player, with a name and the adult box; the account action in the
    // other tests opens the one that asks for an email.
    shell().action("join_rank");
    ASSERT_NE(testing::shown_account_form(shell().hud).adult, nullptr);
    testing::shown_account_form(shell().hud).player_name->set_text("Ravu K");
    testing::shown_account_form(shell().hud).password->set_text("correct horse");
    testing::shown_account_form(shell().hud).adult->toggle();
    shell().action("authenticate");
    // Status 0 means that no answer came at all, unlike the 400 in the next test, where the server
    // refuses.
    rig.http.answer(0);
    EXPECT_EQ(shell().screen(), ScreenId::ACCOUNT);
    // The first form was taken down while waiting, so its fields are looked up afresh. The name
    // must be filled in again, the password must not.
    ASSERT_NE(testing::shown_account_form(shell().hud).player_name, nullptr);
    EXPECT_EQ(testing::shown_account_form(shell().hud).player_name->text(), "Ravu K");
    EXPECT_EQ(testing::shown_account_form(shell().hud).password->text(), "");
    EXPECT_EQ(rig.online->status(), "Connection unavailable. You can keep playing as a guest.");
}

TEST_F(ShellMenus, AFailedSignInKeepsTheRunnerIdTyped) {
    online_rig();
    shell().action("account");
    ASSERT_NE(testing::shown_account_form(shell().hud).email, nullptr);
    testing::shown_account_form(shell().hud).email->set_text(" SV-ABCDEFGHIJK2 ");
    testing::shown_account_form(shell().hud).password->set_text("wrong password");
    shell().action("authenticate");
    rig.http.answer(400, R"({"error":"invalid_grant"})");
    EXPECT_EQ(shell().screen(), ScreenId::ACCOUNT);
    ASSERT_NE(testing::shown_account_form(shell().hud).email, nullptr);
    // Trimmed, but with the capitals the player typed, and not the full address that was sent.
    EXPECT_EQ(testing::shown_account_form(shell().hud).email->text(), "SV-ABCDEFGHIJK2");
    EXPECT_EQ(testing::shown_account_form(shell().hud).password->text(), "");
}

TEST_F(ShellMenus, AnOnlineChangeRebuildsTheAccountFormOnlyWhileNobodyTypesInIt) {
    online_rig();
    shell().action("account");
    // Holds pointers to the fields on screen. Finding the same pointer later shows that the form
    // was left standing; after a rebuild these pointers must not be used.
    const AccountForm typing = testing::shown_account_form(shell().hud);
    ASSERT_NE(typing.email, nullptr);
    typing.email->set_text("SV-ABC");
    // The focus is what counts as typing; without it the next change would replace the form and
    // lose the text.
    shell().hud.focus(typing.email);
    rig.online->runner_id_copied();  // any change of the online client's figures
    EXPECT_EQ(testing::shown_account_form(shell().hud).email, typing.email);
    EXPECT_EQ(typing.email->text(), "SV-ABC");
    // Left and opened again, the screen builds its form anew; untouched, a change rebuilds it.
    shell().action("leaderboard");
    shell().action("account");
    const AccountForm fresh = testing::shown_account_form(shell().hud);
    ASSERT_NE(fresh.email, nullptr);
    EXPECT_EQ(fresh.email->text(), "");
    // Typed but not focused, so this text goes when the form is rebuilt. That tells the two cases
    // apart: text alone does not hold the form.
    fresh.email->set_text("SV-DEF");
    rig.online->runner_id_copied();
    ASSERT_NE(testing::shown_account_form(shell().hud).email, nullptr);
    EXPECT_EQ(testing::shown_account_form(shell().hud).email->text(), "");
}

// A guest's saved run, "Join & Rank" from its results, perhaps a trip home, then a sign-up:
// the run's state in the new member profile.
std::string carried_run_after_sign_up(bool via_home) {
    // A rig of its own for every call, so the two journeys share no profile, files or calls.
    Rig rig;
    rig.settings.set("online/base_url", "https://api.solvane.test");
    rig.settings.set("online/publishable_key", "sv_publishable_abcdefghijklmnop");
    rig.settings.set("online/registration_enabled", "true");
    rig.restart();
    TovrinShell& shell = *rig.shell;
    shell.action("play");
    for (int i = 0; i < 60 * 5; ++i) shell.tick();
    shell.action("pause");
    shell.action("end");
    // Read before the sign-up, while the session still holds the guest's run; the member's profile
    // is asked about this id at the end.
    const std::string run = shell.session().run_id();
    shell.action("join_rank");
    if (via_home) {
        // The only difference between the two journeys: leaving the results for home drops the
        // offer to carry the run over, even though the same form is filled in afterwards.
        shell.action("home");
        shell.action("join_home");
    }
    testing::shown_account_form(shell.hud).player_name->set_text("Ravu K");
    testing::shown_account_form(shell.hud).password->set_text("correct horse");
    testing::shown_account_form(shell.hud).adult->toggle();
    shell.action("authenticate");
    rig.http.answer(201, session_reply().dump());
    EXPECT_TRUE(shell.profile().is_member());
    // Copied into a string, because the rig and its profile go when the function returns.
    return std::string(shell.profile().run_status(run));
}

TEST_F(ShellMenus, AGuestRunCarriedToSignUpIsQueuedUnlessThePlayerWentHomeFirst) {
    EXPECT_EQ(carried_run_after_sign_up(false), "pending");
    // An empty status means that the member's profile does not know the run.
    EXPECT_EQ(carried_run_after_sign_up(true), "");
}

TEST_F(ShellMenus, TabsFetchTheirBoardAndTheChallengeUsesTheTabsBest) {
    online_rig();
    shell().action("leaderboard");
    ASSERT_EQ(rig.http.calls.size(), 1u);
    EXPECT_EQ(json::parse(rig.http.calls[0].request.body)["p_assisted"], false);
    rig.http.answer(200, R"([{"alias":"Ravu K","score":900}])");
    shell().action("ranked_rewind");
    EXPECT_TRUE(rig.online->board_assisted());
    // Index 0 again, because answering the first request took it off the list.
    EXPECT_EQ(json::parse(rig.http.calls.at(0).request.body)["p_assisted"], true);
    TovrinProfile::Document doc = ProfileDocumentSeam::document(shell().profile());
    // Only the best of the rewind board is set, so 777 in the shared text shows that the open tab
    // decides which best is used.
    doc["league_assisted_best"] = 777;
    ASSERT_TRUE(ProfileDocumentSeam::replace(shell().profile(), doc));
    shell().action("share_challenge");
    // Finding the text at position 0 checks only how the message begins; what follows the first
    // line is left open.
    EXPECT_EQ(rig.clipboard.copied.rfind("Can you beat my 777 in Solvane? With Rewind\n", 0), 0u);
    EXPECT_EQ(shown("share_challenge")->text(), "Challenge copied!");
}

TEST_F(ShellMenus, AShareSheetTakesTheChallengeInsteadOfTheClipboard) {
    online_rig();
    // With a share sheet on offer the text goes there, the clipboard stays empty and the button
    // keeps its label, since nothing was copied.
    rig.sharing.offered = true;
    shell().action("leaderboard");
    rig.http.answer(200, R"([{"alias":"Ravu K","score":900}])");
    shell().action("share_challenge");
    EXPECT_EQ(rig.sharing.title, "Challenge a Friend");
    EXPECT_EQ(rig.sharing.text.rfind("Can you beat my ", 0), 0u) << rig.sharing.text;
    EXPECT_EQ(rig.clipboard.copied, "");
    EXPECT_EQ(shown("share_challenge")->text(), "⚑  Challenge a Friend");
}

TEST_F(ShellMenus, TheResultsRankLineFollowsTheServerOnlyWhileTheResultsAreShown) {
    // A member without tokens, so nothing is sent.
    const auto member_with = [this](std::optional<ConfirmedRank> rank) {
        SolvaneOnline::Staged state;
        state.registration_enabled = false;
        state.account_id = ACCOUNT;
        state.standard_rank = rank;
        rig.online->stage(state);
    };
    member_with(std::nullopt);
    shell().use_account(ACCOUNT);
    shell().action("play");
    for (int i = 0; i < 60; ++i) shell().tick();
    shell().action("end");
    ASSERT_TRUE(shell().session().saved());
    // Without tokens nothing is sent, so no reply could confirm the run; it is marked here, which
    // leaves the line waiting for the rank alone.
    shell().profile().acknowledge(shell().session().run_id());
    shell().update_online_screen();
    EXPECT_TRUE(says("Waiting for a live rank."));

    member_with(ConfirmedRank{3, 1200, {}});
    // Called by hand, since staging the state does not stand for a reply. The rank of 3 and the
    // best of 1200 must replace the waiting text.
    shell().update_online_screen();
    EXPECT_TRUE(says("League rank #3 · Best 1200"));

    shell().action("mission");
    // The update still runs on the mission screen; it must neither write to the line that is gone
    // nor bring the results back.
    shell().update_online_screen();  // the results and their line are gone
    EXPECT_EQ(shell().screen(), ScreenId::MISSION);
    EXPECT_FALSE(mentions("League rank"));
}

}  // namespace
}  // namespace solvane

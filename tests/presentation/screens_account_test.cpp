/*
 * Checks how an AccountState becomes the page a player sees: its form, texts and buttons. Each
 * test fills a plain state, passes it to account_page and compares the fields of the result, so no
 * shell, window or network is involved. The cases fix an order among the flags: a state that is
 * not configured wins over a registration in progress, and so does a signed-in one. The rules for
 * the submit button are also called directly, with the flags as arguments.
 */
#include <gtest/gtest.h>

#include "presentation/screens/account_rules.h"

namespace solvane {
namespace {

using Form = AccountPage::Form;

// The starting point for most tests: accounts work, sign-ups are open and nobody is signed in.
// Each test changes its own copy, so the cases do not affect each other.
AccountState configured_guest() {
    AccountState state;
    state.configured = true;
    state.registration_enabled = true;
    return state;
}

TEST(AccountRules, FormTitleAndNote) {
    AccountState registering = configured_guest();
    registering.registration = true;
    AccountState member = configured_guest();
    member.signed_in = true;
    member.registration = true;  // left over from the sign-up that just succeeded
    AccountState failed = configured_guest();
    failed.status = "Connection unavailable. You can keep playing as a guest.";
    AccountState no_signups = registering;
    // The registration flag stays set here, so the case shows that closed sign-ups send the page
    // back to the sign-in form.
    no_signups.registration_enabled = false;
    struct Case { const char* name; AccountState state; Form form; const char* title; const char* note; };
    for (const Case& c : {
             Case{"sign in", configured_guest(), Form::SIGN_IN, "Sign In",
                  "Sign in, then play a ranked run to join the board."},
             {"registration", registering, Form::REGISTRATION, "Create account",
              "Pick a public player name or nickname. Leave out your school and contact details."},
             {"signed in", member, Form::SIGNED_IN, "My account", "Sign in, then play a ranked run to join the board."},
             {"status wins", failed, Form::SIGN_IN, "Sign In", "Connection unavailable. You can keep playing as a guest."},
             {"no sign-ups", no_signups, Form::SIGN_IN, "Sign In", "Sign in, then play a ranked run to join the board."},
         }) {
        // Names the failing row, since all rows share the same expectations.
        SCOPED_TRACE(c.name);
        const AccountPage page = account_page(c.state);
        EXPECT_EQ(page.form, c.form);
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.note, c.note);
        EXPECT_EQ(page.kicker, "✦  SOLVANE");
        EXPECT_EQ(page.guest_play, c.form != Form::SIGNED_IN);
    }
}

// The status and both registration flags are set on purpose: none of them may show through while
// configured is false, and the fixed note replaces "Guest mode".
TEST(AccountRules, NotConfiguredShowsOnlyTheNoteAndGuestPlay) {
    AccountState state;
    state.status = "Guest mode";
    state.registration = true;
    state.registration_enabled = true;
    const AccountPage page = account_page(state);
    EXPECT_EQ(page.form, Form::UNAVAILABLE);
    EXPECT_EQ(page.kicker, "");
    EXPECT_EQ(page.note, "Online accounts are unavailable. Guest play is ready.");
    EXPECT_TRUE(page.guest_play);
    EXPECT_FALSE(page.switch_form);
}

// Submit is disabled when busy, or when registering without the tick. Signing in needs no tick, so
// the row false, false, false is enabled, while true, false, false is not.
TEST(AccountRules, TheAgeBoxAndBusyGateSubmit) {
    struct Case { bool registration; bool busy; bool ticked; bool disabled; };
    for (const Case& c : {Case{true, false, false, true}, {true, false, true, false}, {true, true, true, true},
                          {false, false, false, false}, {false, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.registration << c.busy << c.ticked);
        EXPECT_EQ(submit_disabled(c.registration, c.busy, c.ticked), c.disabled);
    }
    AccountState registering = configured_guest();
    registering.registration = true;
    // The state has no tick yet, so the button arrives disabled, with its reason as the last
    // field.
    EXPECT_EQ(account_page(registering).submit,
              (ScreenButton{"Create account · adults (18+) only", "authenticate", true, true, "Tick “I’m 18 or older” first"}));
    EXPECT_EQ(create_text(true), "✦  Create account");
    // The arguments come in the order of submit_disabled: registration, busy, ticked. With the box
    // ticked, only the sync is left to explain; with nothing in the way the reason is empty.
    EXPECT_EQ(submit_reason(true, true, true), "Syncing your account…");
    EXPECT_EQ(submit_reason(true, false, true), "");
    EXPECT_EQ(account_page(configured_guest()).submit, (ScreenButton{"▶  Sign In", "authenticate", true, false}));
}

// Both directions use the one action, register_mode, and only the text tells them apart. With
// sign-ups closed the button is absent, not merely disabled.
TEST(AccountRules, SwitchingFormsOnlyWithSignUps) {
    AccountState registering = configured_guest();
    registering.registration = true;
    EXPECT_EQ(account_page(registering).switch_form, (ScreenButton{"I already have an account", "register_mode"}));
    EXPECT_EQ(account_page(configured_guest()).switch_form, (ScreenButton{"✚  Create an account", "register_mode"}));
    AccountState closed = configured_guest();
    closed.registration_enabled = false;
    EXPECT_FALSE(account_page(closed).switch_form);
}

TEST(AccountRules, SignedInPage) {
    AccountState state = configured_guest();
    state.signed_in = true;
    state.current_name = "Ravu K";
    state.busy = true;
    state.name_status = "Player name saved.";
    AccountPage page = account_page(state);
    EXPECT_EQ(page.name_text, "Ravu K");
    EXPECT_EQ(page.name_status, "Player name saved.");
    EXPECT_EQ(page.runner_id, "");  // signed in by e-mail: no Runner ID, no copy button
    EXPECT_EQ(page.sign_out, (ScreenButton{"Sign out", "signout", false, true, "Syncing your account…"}));

    // A typed name takes precedence over the current one: "Kito" replaces "Ravu K" although
    // current_name is unchanged. With busy off again, sign-out is enabled.
    state.typed_name = "Kito";
    state.runner_id = "SV-ABCDEFGHIJKL";
    state.busy = false;
    page = account_page(state);
    EXPECT_EQ(page.name_text, "Kito");
    EXPECT_EQ(page.runner_id, "SV-ABCDEFGHIJKL");
    EXPECT_FALSE(page.sign_out.disabled);
}

// The sign-in form leaves the name empty although the state still holds it, so switching to
// registration brings "Kito" back.
TEST(AccountRules, ATypedNameComesBackOnlyOnTheRegistrationForm) {
    AccountState state = configured_guest();
    state.typed_name = "Kito";
    EXPECT_EQ(account_page(state).name_text, "");
    state.registration = true;
    EXPECT_EQ(account_page(state).name_text, "Kito");
}

}  // namespace
}  // namespace solvane

/*
 * Turns a snapshot of the account state into the page to show, without touching the client or any
 * control. account_page settles which form applies, then derives the title, note and buttons from
 * that. The submit helpers hold the button's rules apart from the page, so they can be asked again
 * whenever the age box changes.
 */
#include "presentation/screens/account_rules.h"

namespace solvane {

bool submit_disabled(bool registration, bool busy, bool adult_ticked) {
    return busy || (registration && !adult_ticked);
}

std::string submit_reason(bool registration, bool busy, bool adult_ticked) {
    // Busy comes first, so an unticked box is not blamed while a sync runs. The conditions mirror
    // submit_disabled: a reason is given exactly when the button is off.
    if (busy) return BUSY_REASON;
    return registration && !adult_ticked ? "Tick “I’m 18 or older” first" : "";
}

std::string_view create_text(bool adult_ticked) {
    return adult_ticked ? "✦  Create account" : "Create account · adults (18+) only";
}

AccountPage account_page(const AccountState& state) {
    using Form = AccountPage::Form;
    AccountPage page;
    // A registration form is never offered where the server takes no sign-ups.
    const bool registration = state.registration && state.registration_enabled && !state.signed_in;
    page.title = state.signed_in ? "My account" : registration ? "Create account" : "Sign In";
    // A missing configuration outranks the client's status, and a status outranks the standing
    // hint.
    if (!state.configured) {
        page.note = "Online accounts are unavailable. Guest play is ready.";
    } else if (!state.status.empty()) {
        page.note = state.status;
    } else {
        page.note = registration ? "Pick a public player name or nickname. Leave out your school and contact details."
                                 : "Sign in, then play a ranked run to join the board.";
    }
    page.guest_play = !state.signed_in;
    // Leaves the form UNAVAILABLE with no kicker or submit button; the title, note and guest play
    // are already set by now.
    if (!state.configured) return page;
    page.kicker = "✦  SOLVANE";
    if (state.signed_in) {
        page.form = Form::SIGNED_IN;
        // A typed name wins over the one in use, so an unsaved edit survives a rebuild of the
        // page.
        page.name_text = state.typed_name.empty() ? state.current_name : state.typed_name;
        page.name_status = state.name_status;
        page.runner_id = state.runner_id;
        page.sign_out = {"Sign out", "signout", false, state.busy, state.busy ? BUSY_REASON : ""};
        return page;
    }
    page.form = registration ? Form::REGISTRATION : Form::SIGN_IN;
    page.name_text = registration ? state.typed_name : std::string();
    // A new form starts with the age box unticked, so registration opens with its button off.
    // Signing in ignores that argument and is held back only by busy.
    page.submit = {registration ? std::string(create_text(false)) : "▶  Sign In", "authenticate", true,
                   submit_disabled(registration, state.busy, false), submit_reason(registration, state.busy, false)};
    if (state.registration_enabled) {
        // Both labels send the same action, since it switches between the two forms.
        page.switch_form = registration ? ScreenButton{"I already have an account", "register_mode"}
                                        : ScreenButton{"✚  Create an account", "register_mode"};
    }
    return page;
}

}  // namespace solvane

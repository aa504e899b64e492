// What the account screen shows: the sign-in form, the registration form or the signed-in
// page, decided from the online client's state. The builder adds the fields in this order.
#pragma once

#include "presentation/screens/screen_button.h"

#include <optional>
#include <string>
#include <string_view>

namespace solvane {

struct AccountState {
    bool configured = false;
    bool signed_in = false;  // an account id and a refresh token are both held
    bool registration = false;  // the registration form is wanted
    bool registration_enabled = false;
    bool busy = false;
    std::string status;
    std::string name_status;
    std::string runner_id;
    std::string current_name;  // the public name in use
    std::string typed_name;    // a name typed earlier, put back into the field
};

struct AccountPage {
    enum class Form { UNAVAILABLE, SIGN_IN, REGISTRATION, SIGNED_IN };
    Form form = Form::UNAVAILABLE;
    std::string kicker;
    std::string title;
    std::string note;
    std::string name_text;  // registration and signed in
    ScreenButton submit;    // sign-in and registration forms
    std::optional<ScreenButton> switch_form;
    std::string name_status;  // signed in
    std::string runner_id;    // signed in; none means no copy button
    ScreenButton sign_out;
    bool guest_play = false;
};

AccountPage account_page(const AccountState& state);

// The submit button of the forms: never while the client is busy, and on the
// registration form only once the age box is ticked.
bool submit_disabled(bool registration, bool busy, bool adult_ticked);
// Why it is disabled; empty while it is not.
std::string submit_reason(bool registration, bool busy, bool adult_ticked);
inline constexpr const char* BUSY_REASON = "Syncing your account…";

// The registration form's submit button says why it is off while the age box is empty.
std::string_view create_text(bool adult_ticked);
// The hints of the form's fields and the age box's text, which also name them.
inline constexpr const char* RUNNER_ID_HINT = "Runner ID or email";
inline constexpr const char* PASSWORD_HINT = "Password";
inline constexpr const char* NEW_PASSWORD_HINT = "Choose a password · 10+ characters";
inline constexpr const char* PLAYER_NAME_HINT = "Player name · 3–20 characters";
inline constexpr const char* ADULT_BOX = "I’m 18 or older";
// Under the age box: who accounts are for, and what a younger player can do.
inline constexpr const char* AGE_NOTE =
    "Accounts are for adults (18+). If you are younger, ask a parent, guardian or teacher to make one. "
    "Everything else works without an account.";

}  // namespace solvane

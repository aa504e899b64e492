// The account screen: the sign-in form, the registration form with its age box, or the
// signed-in player's page with the public name and the Runner ID.
#include "presentation/screens/tovrin_screens.h"

#include "presentation/screens/account_rules.h"

namespace solvane {

namespace {

constexpr float FIELD_HEIGHT = 49, AGE_NOTE_SIZE = 15;

}  // namespace

// Adds a styled field at the end of the stack and returns a pointer to it. The limit is cast to an
// unsigned size, so it must not be negative.
ui::TextField* TovrinScreens::account_field(const std::string& hint, bool secret, int limit) {
    ui::TextField* field = view.stack()->adopt(view.text_field(18));
    field->name = hint;
    field->placeholder = hint;
    field->tooltip = hint;
    field->secret = secret;
    field->max_length = static_cast<std::size_t>(limit);
    field->min_size.y = FIELD_HEIGHT;
    field->placeholder_color = TovrinHud::MUTED;
    field->style = TovrinHud::style(TovrinHud::NIGHT, TovrinHud::EDGE, 14, 9);
    field->focus_style = TovrinHud::style(TovrinHud::NIGHT, TovrinHud::GREEN, 14, 9);
    return field;
}

// Copies the client's state into a plain struct, lets account_page decide, then adds the controls
// in the order they appear on the page. The returned form holds plain pointers to controls the
// stack has adopted; those this page does not have stay null.
AccountForm TovrinScreens::account(const SolvaneOnline& online, bool registration, const std::string& typed_name) {
    AccountState state;
    state.configured = online.configured();
    state.signed_in = online.is_signed_in();
    state.registration = registration;
    state.registration_enabled = online.registration_enabled();
    state.busy = online.busy();
    state.status = online.status();
    state.name_status = online.name_status();
    state.runner_id = online.crew_id();
    state.current_name = online.display_alias();
    state.typed_name = typed_name;
    const AccountPage page = account_page(state);
    view.bottom_panel(page.kicker, page.title, page.note);

    AccountForm form;
    using Form = AccountPage::Form;
    // An UNAVAILABLE page matches neither branch and gets only the closing buttons.
    if (page.form == Form::SIGN_IN || page.form == Form::REGISTRATION) {
        const bool registering = page.form == Form::REGISTRATION;
        if (registering) {
            form.player_name = account_field(PLAYER_NAME_HINT, false, 20);
            // Only the name is put back after a rebuild; the Runner ID or email and the password
            // are given no text here.
            form.player_name->set_text(page.name_text);
        } else {
            form.email = account_field(RUNNER_ID_HINT, false, 254);
        }
        form.password = account_field(registering ? NEW_PASSWORD_HINT : PASSWORD_HINT, true, 128);
        ui::CheckBox* show = view.stack()->adopt(view.check_box("Show password", 18));
        show->name = "Show password";
        // The handler runs after this function has returned, so it copies the field's pointer
        // instead of referring to the local form.
        ui::TextField* password = form.password;
        show->on_toggled = [password](bool shown) {
            password->secret = !shown;
            password->redraw();
        };
        ui::Button* submit = nullptr;
        if (registering) {
            form.adult = view.stack()->adopt(view.check_box(ADULT_BOX, 18));
            form.adult->name = ADULT_BOX;
            add_line(AGE_NOTE, AGE_NOTE_SIZE, TovrinHud::MUTED);
        }
        // Added after the age box and its note so that it stands below them; the box's handler
        // needs this pointer, so it is set only afterwards.
        submit = add(page.submit);
        if (form.adult) {
            // The handler keeps the client rather than a copied busy flag, because a sync may
            // start or end between building the page and a tick. The client must therefore outlive
            // the box.
            const SolvaneOnline* client = &online;
            form.adult->on_toggled = [this, submit, client](bool ticked) {
                // Off state, label and reason are worked out together from the same rules as the
                // first build. Ticked while idle, the button turns on with no reason; ticked while
                // busy, it takes the plain label but stays off with the sync reason.
                submit->disabled = submit_disabled(true, client->busy(), ticked);
                submit->set_text(create_text(ticked));
                explain(*submit, submit_reason(true, client->busy(), ticked));
                submit->invalidate();
            };
        }
        // Enter in a field sends the form, as the button would (nothing while it is disabled).
        for (ui::TextField* field : {form.player_name, form.email, form.password})
            if (field) field->on_submit = [submit] { submit->press(); };
        // Absent where the server takes no sign-ups, which leaves the sign-in form alone.
        if (page.switch_form) add(*page.switch_form);
    } else if (page.form == Form::SIGNED_IN) {
        add_line("Public leaderboard name", 17, TovrinHud::GOLD);
        form.player_name = account_field(PLAYER_NAME_HINT, false, 20);
        form.player_name->set_text(page.name_text);
        ui::Button* save = add({"Save player name", "save_player_name", true});
        // Enter presses the save button itself, so both ways of saving take the same path.
        form.player_name->on_submit = [save] { save->press(); };
        add_line(page.name_status, 16, TovrinHud::GOLD);
        if (!page.runner_id.empty()) {
            add_line(page.runner_id, 26, TovrinHud::GOLD);
            add({"Copy my Runner ID", "copy_runner_id"});
        }
        add(page.sign_out);
    }
    // Offered on all pages but the signed-in one, so a player without a configured backend still
    // has a way into the game.
    if (page.guest_play) add({"Play as guest", "play"});
    add({"Back to leaderboard", "leaderboard", false, false, "", ButtonAccent::GOLD, ClickSound::NAVIGATE});
    return form;
}

}  // namespace solvane

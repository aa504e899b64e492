/*
 * Runs the leaderboard and the account screen: each act() matches an action id, changes its own
 * state or the online client, and has the shell show the outcome. Ids it does not know return
 * false, so the router can ask the next screen. Both screens redraw through enter(), which a
 * change in the online figures also calls. Signing in and saving a name swap the form for a
 * waiting panel, and a callback then rebuilds the form or, once signed in, moves on to the
 * leaderboard.
 */
#include "presentation/shell/screens/board_screens.h"

#include <cctype>

#include "infrastructure/online/online_texts.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

// Moves both ends inwards past blanks: for " ab ", first stops at 1 and last at 3, so substr(1, 2)
// gives "ab". Text of blanks only ends with first equal to last and gives an empty string.
std::string trimmed(const std::string& text) {
    // std::isspace is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes outside ASCII, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}


}  // namespace

void LeaderboardScreen::enter() {
    const Challenger& challenger = shell_.challenger();
    shell_.screens.leaderboard(shell_.profile(), shell_.online(), challenge_copied_, challenger.alias, challenger.rank);
}

bool LeaderboardScreen::act(const std::string& id) {
    SolvaneOnline& online = shell_.online();
    const TovrinSession& session = shell_.session();
    if (id == "result_leaderboard") {
        // Still counts as taken, so no other screen is asked, but nothing opens when there is no
        // run or it was practice.
        if (!session.model() || session.practice()) return true;
        online.choose_board(session.assisted());
        shell_.name_challenger({});
        return act("leaderboard");
    }
    if (id == "leaderboard") {
        shell_.drop_guest_entry();
        shell_.menu_scene();
        // Reset before the screen opens, because enter() hands the flag to the drawing code.
        challenge_copied_ = false;
        shell_.open_screen(ScreenId::LEADERBOARD);
        online.refresh_board();
    } else if (id == "ranked_standard" || id == "ranked_rewind") {
        shell_.name_challenger({});
        online.choose_board(id == "ranked_rewind");
        challenge_copied_ = false;
        shell_.update_online_screen();
        online.refresh_board();
    } else if (id == "share_challenge") {
        share_challenge();
    } else {
        return false;
    }
    return true;
}

void LeaderboardScreen::share_challenge() {
    const TovrinSession& session = shell_.session();
    // On the results the message carries the score of the run just played and that run's kind;
    // anywhere else it carries the profile's best on the board currently chosen.
    const bool on_results = shell_.screen() == ScreenId::RESULTS;
    if (on_results && (!session.model() || session.practice())) return;
    SolvaneOnline& online = shell_.online();
    const bool assisted = on_results ? session.assisted() : online.board_assisted();
    const std::int64_t score =
        on_results ? static_cast<std::int64_t>(session.model()->score) : shell_.profile().ranked_best(assisted);
    const std::string message = "Can you beat my " + std::to_string(score) + " in Solvane? " +
                                (assisted ? "With Rewind" : "Standard") + "\n" +
                                shell_.distribution().challenge_url(online.display_alias(), assisted);
    std::string error;
    // Sharing comes first; where there is none, or it fails, the message goes to the clipboard.
    // Only a successful copy sets the flag, so the screen never reports a copy that did not
    // happen.
    if (Sharing* sharing = shell_.sharing(); sharing && sharing->share("Challenge a Friend", message, error)) return;
    Clipboard* clipboard = shell_.clipboard();
    if (!clipboard || !clipboard->set_text(message, error)) return;
    challenge_copied_ = true;
    shell_.update_online_screen();
}

void AccountScreen::enter() {
    // Never under a reply being awaited, nor under a player typing.
    if (!shell_.awaiting_account_reply() && !form_.typing(shell_.hud.tree().focused())) rebuild(registration_, {});
}

void AccountScreen::rebuild(bool registration, const std::string& typed_name) {
    form_ = shell_.screens.account(shell_.online(), registration, typed_name);
}

bool AccountScreen::act(const std::string& id) {
    SolvaneOnline& online = shell_.online();
    if (id == "join_home") {
        // With registration enabled, a player who is not signed in goes to the form; everyone else
        // goes to the leaderboard.
        if (online.registration_enabled() && !online.is_signed_in()) return act("join_rank");
        shell_.route("leaderboard");
        return true;
    }
    if (id == "account" || id == "join_rank") {
        // Read before open_screen() changes the screen: an old status is cleared on arrival from
        // elsewhere, but kept when the form is already up.
        const bool here = shell_.screen() == ScreenId::ACCOUNT;
        if (!online.is_signed_in() && !here) online.clear_status();
        const TovrinSession& session = shell_.session();
        // This test must also come before open_screen(), after which the results are no longer the
        // screen shown.
        if (id == "join_rank" && shell_.screen() == ScreenId::RESULTS && session.saved() && session.model())
            shell_.carry_guest_entry();
        registration_ = id == "join_rank" && online.registration_enabled();
        shell_.open_screen(ScreenId::ACCOUNT);
    } else if (id == "register_mode") {
        registration_ = !registration_;
        online.clear_status();
        shell_.update_online_screen();
    } else if (id == "copy_runner_id") {
        Clipboard* clipboard = shell_.clipboard();
        std::string error;
        if (online.crew_id().empty() || !clipboard || !clipboard->set_text(online.crew_id(), error)) return true;
        online.runner_id_copied();
    } else if (id == "signout") {
        online.sign_out();
    } else if (id == "save_player_name") {
        save_player_name();
    } else if (id == "authenticate") {
        authenticate();
    } else {
        return false;
    }
    return true;
}

// Everything needed from the form is copied out before the panel replaces it and form_ is reset.
// The answer then finds either a signed-in player, who goes to the leaderboard, or a failure,
// which rebuilds the form with the chosen name and identifier but an empty password.
void AccountScreen::authenticate() {
    if (shell_.screen() != ScreenId::ACCOUNT) return;
    // Raised before the panel appears, so that an online change arriving meanwhile makes enter()
    // leave the panel alone.
    shell_.await_account_reply(true);
    const std::string identifier = form_.email ? trimmed(form_.email->text()) : std::string();
    std::string password = form_.password ? form_.password->text() : std::string();
    const bool adult = registration_ && form_.adult && form_.adult->checked;
    const std::string chosen = registration_ && form_.player_name ? form_.player_name->text() : "";
    if (form_.password) form_.password->set_text("");
    shell_.screens.show_panel({"", "Connecting…", "", {}});
    form_ = {};
    // Held weakly on purpose: a shared copy inside the callback would keep the flag alive, and the
    // expiry test could not tell that the screen is gone.
    const std::weak_ptr<bool> alive = alive_;
    auto answered = [this, alive, chosen, identifier] {
        if (alive.expired()) return;
        // Lowered before route(), since the shell takes no other action while a reply is awaited.
        shell_.await_account_reply(false);
        if (shell_.online().is_signed_in()) {
            registration_ = false;
            shell_.route("leaderboard");
        } else {
            shell_.note_screen(ScreenId::ACCOUNT);
            rebuild(registration_, chosen);
            // A mistyped password should not cost the player their Runner ID as well.
            if (form_.email) form_.email->set_text(identifier);
        }
    };
    shell_.online().authenticate(identifier, std::move(password), adult, registration_, chosen, std::move(answered));
}

void AccountScreen::save_player_name() {
    if (shell_.screen() != ScreenId::ACCOUNT) return;
    SolvaneOnline& online = shell_.online();
    const std::string typed = form_.player_name ? form_.player_name->text() : std::string();
    // While the client is busy the name is not sent; the form comes back with the typed text, so
    // the player can try again.
    if (online.busy()) {
        online.name_waits_for_sync();
        rebuild(false, typed);
        return;
    }
    shell_.await_account_reply(true);
    shell_.screens.show_panel({"", "Saving player name…", "", {}});
    form_ = {};
    const std::weak_ptr<bool> alive = alive_;
    online.save_player_name(typed, [this, alive, typed] {
        if (alive.expired()) return;
        shell_.await_account_reply(false);
        shell_.note_screen(ScreenId::ACCOUNT);
        // After a successful save the form is rebuilt with no typed name; after a failure the
        // player's text is put back.
        const bool saved = shell_.online().name_status() == online_texts::NAME_SAVED;
        rebuild(false, saved ? std::string() : typed);
    });
}

}  // namespace solvane

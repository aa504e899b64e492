// What the leaderboard's and the account screen's buttons do: the tabs and the board fetch,
// the challenge message, sign-up, sign-in and sign-out through the online client with the
// "Connecting…" panel, the public name and the Runner ID. While an account reply is awaited
// every other action is ignored, so nothing can change under it.
#include "presentation/shell/tovrin_shell.h"

#include <cctype>

#include "infrastructure/online/online_texts.h"

namespace solvane {

namespace {

// Cuts white space from both ends and keeps what lies between: "  ab " gives first 2 and last 4,
// so "ab". In a text of blanks alone, first runs up to last and the result is empty.
std::string trimmed(const std::string& text) {
    // std::isspace is undefined for negative values, which bytes of non-ASCII text can be where
    // char is signed, hence the cast.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}


}  // namespace

// Redraws by screen_, so callers set screen_ before they call it. On a screen other than these
// three it does nothing.
void TovrinShell::update_online_screen() {
    SolvaneOnline& online = services_.online;
    if (screen_ == ScreenId::LEADERBOARD) {
        screens.leaderboard(*profile_, online, challenge_copied_, challenge_runner_, challenge_rank_);
    } else if (screen_ == ScreenId::ACCOUNT) {
        // Never under a reply being awaited, nor under a player typing.
        if (!changing_account_ && !screens.typing()) screens.account(online, registration_);
    } else if (screen_ == ScreenId::RESULTS) {
        screens.update_rank(*session_, *profile_, online);
    }
}

// The pair is stored whichever screen is up, so a leaderboard opened later still draws it; the
// plain "leaderboard" action leaves it alone, while the tabs and "result_leaderboard" clear it.
void TovrinShell::show_challenge(const std::string& alias, const std::optional<ChallengeRank>& rank) {
    challenge_runner_ = alias;
    challenge_rank_ = rank;
    if (screen_ == ScreenId::LEADERBOARD) update_online_screen();
}

// The result says whether the id belongs here, not whether anything changed: "result_leaderboard"
// after a practice run returns true and does nothing.
bool TovrinShell::board_action(const std::string& id) {
    SolvaneOnline& online = services_.online;
    if (id == "result_leaderboard") {
        if (!session_->model() || session_->practice()) return true;
        // The board must be chosen before the nested call, which draws and refreshes whichever
        // board is chosen.
        online.choose_board(session_->assisted());
        challenge_runner_.clear();
        challenge_rank_.reset();
        return board_action("leaderboard");
    }
    if (id == "leaderboard") {
        // Drops the run that "join_rank" may have kept from the results screen.
        guest_entry_ = TovrinProfile::Document::object();
        if (sfx_) sfx_->set_scene(TovrinSound::Scene::MENU);
        hud.show_hud(false);
        screen_ = ScreenId::LEADERBOARD;
        challenge_copied_ = false;
        update_online_screen();
        online.refresh_board();
    } else if (id == "ranked_standard" || id == "ranked_rewind") {
        challenge_runner_.clear();
        challenge_rank_.reset();
        online.choose_board(id == "ranked_rewind");
        challenge_copied_ = false;
        update_online_screen();
        online.refresh_board();
    } else if (id == "share_challenge") {
        share_challenge();
    } else {
        return false;
    }
    return true;
}

void TovrinShell::share_challenge() {
    const bool on_results = screen_ == ScreenId::RESULTS;
    if (on_results && (!session_->model() || session_->practice())) return;
    SolvaneOnline& online = services_.online;
    const bool assisted = on_results ? session_->assisted() : online.board_assisted();
    // On the results screen the finished run's score is shared, its fraction cut by the cast;
    // elsewhere it is the profile's best for the chosen board. A score of 1200 without Rewind
    // reads "Can you beat my 1200 in Solvane? Standard", with the link on the next line.
    const std::int64_t score =
        on_results ? static_cast<std::int64_t>(session_->model()->score) : profile_->ranked_best(assisted);
    const std::string message = "Can you beat my " + std::to_string(score) + " in Solvane? " +
                                (assisted ? "With Rewind" : "Standard") + "\n" +
                                services_.distribution.challenge_url(online.display_alias(), assisted);
    std::string error;
    // The clipboard is the fallback when there is no sharing service or it returns false. The
    // copied mark is set only once the clipboard has taken the message.
    if (services_.sharing && services_.sharing->share("Challenge a Friend", message, error)) return;
    if (!services_.clipboard || !services_.clipboard->set_text(message, error)) return;
    challenge_copied_ = true;
    update_online_screen();
}

bool TovrinShell::account_action(const std::string& id) {
    SolvaneOnline& online = services_.online;
    if (id == "join_home") {
        if (online.registration_enabled() && !online.is_signed_in()) return account_action("join_rank");
        return board_action("leaderboard");
    }
    if (id == "account" || id == "join_rank") {
        // An old status is cleared only on arrival from another screen, so pressing the button
        // again on the account screen keeps the message shown there.
        if (!online.is_signed_in() && screen_ != ScreenId::ACCOUNT) online.clear_status();
        // This test reads screen_, so it has to run before screen_ becomes ACCOUNT below.
        if (id == "join_rank" && screen_ == ScreenId::RESULTS && session_->saved() && session_->model()) {
            guest_entry_ = profile_->completed_run(session_->run_id());
        }
        screen_ = ScreenId::ACCOUNT;
        // "account" opens in sign-in mode; "join_rank" opens sign-up, but only while registration
        // is enabled.
        registration_ = id == "join_rank" && online.registration_enabled();
        update_online_screen();
    } else if (id == "register_mode") {
        registration_ = !registration_;
        online.clear_status();
        update_online_screen();
    } else if (id == "copy_runner_id") {
        std::string error;
        if (online.crew_id().empty() || !services_.clipboard || !services_.clipboard->set_text(online.crew_id(), error))
            return true;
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

void TovrinShell::authenticate() {
    if (screen_ != ScreenId::ACCOUNT) return;
    SolvaneOnline& online = services_.online;
    // Until the reply clears this flag, update_online_screen() leaves the account screen alone and
    // the panel stays up.
    changing_account_ = true;
    const std::string identifier = screens.email_edit ? trimmed(screens.email_edit->text()) : std::string();
    // Unlike the identifier, the password is not trimmed, since blanks can be part of it. Its
    // field is emptied once it is read, and the callback holds no copy to put back.
    std::string password = screens.password_edit ? screens.password_edit->text() : std::string();
    const bool adult = registration_ && screens.adult_check && screens.adult_check->checked;
    const std::string chosen = registration_ && screens.player_name_edit ? screens.player_name_edit->text() : "";
    if (screens.password_edit) screens.password_edit->set_text("");
    screens.show_panel({"", "Connecting…", "", {}});
    // The reply can come after the shell is gone. The callback therefore tests this weak pointer
    // before it touches any member.
    const std::weak_ptr<bool> alive = alive_;
    auto answered = [this, alive, chosen, identifier] {
        if (alive.expired()) return;
        changing_account_ = false;
        if (services_.online.is_signed_in()) {
            registration_ = false;
            board_action("leaderboard");
        } else {
            screen_ = ScreenId::ACCOUNT;
            // Rebuilt first and filled after, so that the identifier lands in the new field; the
            // chosen name goes in through the call itself.
            screens.account(services_.online, registration_, chosen);
            // A mistyped password should not cost the player their Runner ID as well.
            if (screens.email_edit) screens.email_edit->set_text(identifier);
        }
    };
    online.authenticate(identifier, std::move(password), adult, registration_, chosen, std::move(answered));
}

void TovrinShell::save_player_name() {
    if (screen_ != ScreenId::ACCOUNT) return;
    SolvaneOnline& online = services_.online;
    const std::string typed = screens.player_name_edit ? screens.player_name_edit->text() : std::string();
    // While the client is busy no save is started and changing_account_ stays unset; the screen is
    // redrawn with the typed name so that it is not lost.
    if (online.busy()) {
        online.name_waits_for_sync();
        screens.account(online, false, typed);
        return;
    }
    changing_account_ = true;
    screens.show_panel({"", "Saving player name…", "", {}});
    const std::weak_ptr<bool> alive = alive_;
    online.save_player_name(typed, [this, alive, typed] {
        if (alive.expired()) return;
        changing_account_ = false;
        screen_ = ScreenId::ACCOUNT;
        // The outcome is read from the client's status text. A saved name passes an empty string,
        // and any other status hands back what was typed.
        const bool saved = services_.online.name_status() == online_texts::NAME_SAVED;
        screens.account(services_.online, false, saved ? std::string() : typed);
    });
}

}  // namespace solvane

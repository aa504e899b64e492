// The leaderboard and the account screen: the tabs and the board fetch, the challenge message,
// sign-up, sign-in and sign-out through the online client with the "Connecting…" panel, the
// public name and the Runner ID. While an account reply is awaited the shell ignores every other
// action, so nothing can change under it.
#pragma once

#include <memory>
#include <string>

#include "presentation/screens/account_form.h"
#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class LeaderboardScreen final : public Screen {
public:
    explicit LeaderboardScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;
    void online_changed() override { enter(); }

private:
    void share_challenge();

    TovrinShell& shell_;
    bool challenge_copied_ = false;
};

class AccountScreen final : public Screen {
public:
    explicit AccountScreen(TovrinShell& shell) : shell_(shell) {}
    // Shown again whenever the online client's figures change, unless a reply is awaited or the
    // player types.
    void enter() override;
    bool act(const std::string& id) override;
    void online_changed() override { enter(); }
    void leave() override { form_ = {}; }

private:
    void authenticate();
    void save_player_name();
    void rebuild(bool registration, const std::string& typed_name);

    TovrinShell& shell_;
    bool registration_ = false;
    AccountForm form_;  // as last built; none while a reply is awaited or another screen is shown
    // Replies that arrive after the screen is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace solvane

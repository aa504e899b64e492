// The leaderboard and the account screen: the tabs and the board fetch, the challenge message,
// sign-up, sign-in and sign-out through the online client with the "Connecting…" panel, the
// public name and the Runner ID. While an account reply is awaited the shell ignores every other
// action, so nothing can change under it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "infrastructure/online/server_numbers.h"
#include "presentation/shell/screen.h"

namespace solvane {

class TovrinShell;

class LeaderboardScreen final : public Screen {
public:
    explicit LeaderboardScreen(TovrinShell& shell) : shell_(shell) {}
    void enter() override;
    bool act(const std::string& id) override;
    void online_changed() override { enter(); }

    // A challenger from a link, with the rank the server gave (none yet or none at all).
    void show_challenge(const std::string& alias, const std::optional<ChallengeRank>& rank);
    // The challenger of a link just opened, whose rank is yet to come; the screen is not rebuilt.
    void name_challenger(const std::string& alias);
    void clear_challenger() { name_challenger({}); }
    const std::string& challenger() const { return challenger_; }
    const std::optional<ChallengeRank>& challenger_rank() const { return challenger_rank_; }

private:
    void share_challenge();

    TovrinShell& shell_;
    bool challenge_copied_ = false;
    std::string challenger_;
    std::optional<ChallengeRank> challenger_rank_;
};

class AccountScreen final : public Screen {
public:
    explicit AccountScreen(TovrinShell& shell) : shell_(shell) {}
    // Shown again whenever the online client's figures change, unless a reply is awaited or the
    // player types.
    void enter() override;
    bool act(const std::string& id) override;
    void online_changed() override { enter(); }

private:
    void authenticate();
    void save_player_name();
    void rebuild(bool registration, const std::string& typed_name);

    TovrinShell& shell_;
    bool registration_ = false;
    // Replies that arrive after the screen is gone find this expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace solvane

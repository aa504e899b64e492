// Challenge links: a link that opened the game takes the player to the leaderboard with the
// challenger's board, and the challenger's rank is asked for; a reply for a challenger or a board
// the player has since left is dropped.
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::refresh_distribution() {
    if (const auto link = services_.distribution.incoming()) {
        name_challenger(link->alias);
        services_.online.choose_board(link->assisted);
        press("leaderboard", ClickSound::NAVIGATE);
        if (!link->alias.empty()) fetch_challenge_rank(link->alias, link->assisted);
    }
    services_.distribution.check_update();
}

void TovrinShell::fetch_challenge_rank(const std::string& alias, bool assisted) {
    const std::weak_ptr<bool> alive = alive_;
    services_.online.challenge_rank(alias, assisted, [this, alive, alias, assisted](std::optional<ChallengeRank> rank) {
        if (alive.expired() || !rank) return;
        if (challenger_.alias != alias || services_.online.board_assisted() != assisted) return;
        show_challenge(alias, rank);
    });
}

}  // namespace solvane

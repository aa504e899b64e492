// Challenge links: a link that opened the game takes the player to the leaderboard with the
// challenger's board, and the challenger's rank is asked for; a reply for a challenger or a board
// the player has since left is dropped.
#include "infrastructure/online/server_numbers.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::refresh_distribution() {
    if (const auto link = services_.distribution.incoming()) {
        challenge_runner_ = link->alias;
        challenge_rank_.reset();
        services_.online.board_assisted = link->assisted;
        services_.online.board_live = false;
        action("leaderboard");
        if (!link->alias.empty()) fetch_challenge_rank(link->alias, link->assisted);
    }
    services_.distribution.check_update();
}

void TovrinShell::fetch_challenge_rank(const std::string& alias, bool assisted) {
    const std::weak_ptr<bool> alive = alive_;
    const nlohmann::json body{{"p_alias", alias}, {"p_assisted", assisted}, {"p_rules", TovrinRunner::COMBINED_RANKING}};
    services_.online.request("/rest/v1/rpc/sv_challenge_rank", body, {}, [this, alive, alias, assisted](OnlineReply reply) {
        if (alive.expired() || reply.code != 200 || !reply.data) return;
        if (challenge_runner_ != alias || services_.online.board_assisted != assisted) return;
        if (const auto rank = challenge_rank_of(*reply.data)) show_challenge(alias, rank);
    });
}

}  // namespace solvane

// Run sync and the leaderboard: pending runs go to the server oldest first, each is
// acknowledged in the profile once the server has stored it, the server's bests come
// back, and the public board is fetched and cached for offline visits.
#include "infrastructure/online/solvane_online.h"

#include "domain/runner.h"
#include "infrastructure/distribution.h"
#include "infrastructure/online/online_texts.h"
#include "infrastructure/online/server_numbers.h"

#include <algorithm>
#include <cmath>

namespace solvane {
namespace {

using json = nlohmann::json;
namespace texts = online_texts;

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A record's number as a whole number for the server; the profile keeps them finite and non-negative.
std::int64_t whole(const json& record, const char* key) {
    const json value = record.value(key, json(0));
    if (!value.is_number()) return 0;
    if (value.is_number_integer()) return value.get<std::int64_t>();
    const double n = value.get<double>();
    return std::isfinite(n) && std::fabs(n) < 9e15 ? static_cast<std::int64_t>(n) : 0;
}

bool pending(const json& record) {
    const auto found = record.find("pending");
    return found != record.end() && found->is_boolean() && found->get<bool>();
}

// Only these replies can change with time; any other refusal will be the same forever.
bool worth_retrying(int code) { return code == 0 || code >= 500 || code == 401 || code == 429 || code == 200; }

}  // namespace

void SolvaneOnline::attach_ledger(RunLedger* ledger) {
    member_ = ledger;
    ++attachment_;
}

void SolvaneOnline::sync() {
    if (busy_ || account_id_.empty() || refresh_token_.empty() || !configured() || !member_) return;
    busy_ = true;
    next_sync_ = clock_.monotonic_ms() + SYNC_INTERVAL_MS;
    const std::uint64_t attachment = attachment_;
    refresh_access([this, attachment](bool ready) {
        if (!ready || !still_attached(attachment)) return finish_sync(0);
        request("/rest/v1/rpc/sv_my_player_name", json::object(), access_token_, [this, attachment](OnlineReply reply) {
            if (!still_attached(attachment)) return finish_sync(0);
            if (reply.code == 200 && reply.data && reply.data->is_string()) {
                const std::string name = TovrinDistribution::public_alias(reply.data->get<std::string>());
                if (!name.empty() && name != display_alias_) remember_name(name);
            }
            confirmed_ranks_ = json::object();
            if (!starts_with(status_, "You’re in") && !starts_with(status_, "Runner ID copied")) status_ = texts::SIGNED_IN;
            member_->cap_pending(PENDING_LIMIT);
            submit_pending(member_->runs(), 0, 0, attachment);
        });
    });
}

void SolvaneOnline::submit_pending(json runs, std::size_t index, int submitted, std::uint64_t attachment) {
    while (index < runs.size() && !(runs[index].is_object() && pending(runs[index]))) ++index;
    if (index >= runs.size()) return fetch_bests(submitted, attachment);

    const json& record = runs[index];
    const std::string run_id = record.value("id", json("")).is_string() ? record["id"].get<std::string>() : "";
    json body = {{"p_run_id", run_id},
                 {"p_score", whole(record, "score")},
                 {"p_duration_ms", whole(record, "duration_ms")},
                 {"p_water", whole(record, "water")},
                 {"p_assisted", record.value("assisted", json(false)).is_boolean() && record["assisted"].get<bool>()}};
    const std::int64_t rules = record.contains("rules") ? whole(record, "rules") : TovrinRunner::UNKNOWN_RULES;
    std::string path = "/rest/v1/rpc/sv_submit_run";
    if (rules == TovrinRunner::RULES || rules == TovrinRunner::POWER_RULES) {
        path = "/rest/v1/rpc/sv_league_submit";
        body["p_rules"] = rules;
        body["p_seed"] = whole(record, "seed");
        // The server replays the run from these; a run without them is taken only where its operator allows.
        if (const auto inputs = record.find("inputs"); inputs != record.end() && inputs->is_string())
            body["p_inputs"] = *inputs;
    }
    request(path, body, access_token_,
            [this, runs = std::move(runs), index, submitted, attachment, run_id](OnlineReply reply) mutable {
                if (!still_attached(attachment)) return finish_sync(0);
                const int code = reply.code;
                if (code == 0 || code >= 500) {
                    status_ = texts::OFFLINE;
                    board_live_ = false;
                    return fetch_bests(submitted, attachment);
                }
                if (code == 200 && reply.data && reply.data->is_boolean() && reply.data->get<bool>()) {
                    if (member_->acknowledge(run_id)) ++submitted;
                    else status_ = texts::AWAITING_SYNC;
                } else if (worth_retrying(code)) {
                    status_ = texts::AWAITING_SYNC;
                    if (code == 401) {
                        expires_at_ = 0;
                        return fetch_bests(submitted, attachment);
                    }
                } else {
                    // Refused for good: sending it again would only block the history's trimming.
                    member_->reject(run_id);
                }
                submit_pending(std::move(runs), index + 1, submitted, attachment);
            });
}

void SolvaneOnline::fetch_bests(int submitted, std::uint64_t attachment) {
    if (starts_with(status_, "Offline")) return finish_sync(submitted);
    request("/rest/v1/rpc/sv_league_mine", json{{"p_rules", TovrinRunner::COMBINED_RANKING}}, access_token_,
            [this, submitted, attachment](OnlineReply reply) {
                if (!still_attached(attachment)) return finish_sync(submitted);
                if (reply.code == 200 && reply.data && reply.data->is_array()) {
                    member_->merge_bests(mergeable_bests(*reply.data), TovrinRunner::COMBINED_RANKING);
                    for (const json& entry : *reply.data) {
                        const std::optional<json> checked = confirmed_entry(entry);
                        if (checked) confirmed_ranks_[tab_key((*checked)["assisted"].get<bool>())] = *checked;
                    }
                }
                finish_sync(submitted);
            });
}

void SolvaneOnline::finish_sync(int submitted) {
    busy_ = false;
    // Counted from the end too: a sync slower than the interval would otherwise be followed by
    // the next one at once, and a slow link would keep the client busy, and Sign out greyed, for good.
    next_sync_ = std::max(next_sync_, clock_.monotonic_ms() + SYNC_INTERVAL_MS);
    announce_changed();
    if (submitted > 0) refresh_board();
}

void SolvaneOnline::refresh_board() {
    if (!configured()) return;
    if (board_loading_) {
        board_asked_again_ = true;
        return;
    }
    board_loading_ = true;
    announce_rankings();
    fetch_board();
}

void SolvaneOnline::fetch_board() {
    const bool tab = board_assisted_;
    board_asked_again_ = false;
    request("/rest/v1/rpc/sv_league_board", json{{"p_assisted", tab}, {"p_rules", TovrinRunner::COMBINED_RANKING}}, {},
            [this, tab](OnlineReply reply) {
                const bool arrived = reply.code == 200 && reply.data && reply.data->is_array();
                if (arrived) {
                    board_[tab_key(tab)] = *reply.data;
                    write_local(local_path(BOARD_FILE), json{{"server", base_url_}, {"boards", board_}},
                                Files::Access::ORDINARY);
                }
                // The player switched tabs meanwhile, or these rows may predate a run just submitted.
                if (board_assisted_ != tab || board_asked_again_) return fetch_board();
                board_live_ = arrived;
                board_loading_ = false;
                announce_rankings();
            });
}

void SolvaneOnline::choose_board(bool assisted) {
    board_assisted_ = assisted;
    board_live_ = false;
}

void SolvaneOnline::challenge_rank(const std::string& alias, bool assisted,
                                   std::function<void(std::optional<ChallengeRank>)> done) {
    const json body{{"p_alias", alias}, {"p_assisted", assisted}, {"p_rules", TovrinRunner::COMBINED_RANKING}};
    request("/rest/v1/rpc/sv_challenge_rank", body, {}, [done = std::move(done)](OnlineReply reply) {
        done(reply.code == 200 && reply.data ? challenge_rank_of(*reply.data) : std::nullopt);
    });
}

}  // namespace solvane

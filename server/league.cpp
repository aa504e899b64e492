// Runs and leaderboards: each run stored once, the best per player and assisted flag
// kept beside it, and positions from the counts of server/ranks.h.
#include "infrastructure/distribution.h"
#include "server/board_queries.h"
#include "domain/runner.h"
#include "server/json_input.h"
#include "server/player_names.h"
#include "server/run_check.h"
#include "server/run_limits.h"
#include "server/service.h"

#include <limits>

namespace solvane::server {
namespace {

constexpr auto SCORE_LIMIT = static_cast<std::int64_t>(TovrinRunner::SCORE_LIMIT);
constexpr int COMBINED_RANKING = TovrinRunner::COMBINED_RANKING;

// A run beyond what its length allows under the game's rules is not a run that was played.
bool plausible(std::int64_t score, std::int64_t water, std::int64_t duration_ms, std::int64_t rules) {
    // Every rules value other than RULES passes true here. Both limits are inclusive.
    const RunLimits limits = run_limits(duration_ms, rules != TovrinRunner::RULES);
    return score <= limits.score && water <= limits.water;
}

// PostgreSQL reads these words as booleans but sends booleans back as "t" and "f", which is why
// results are compared with "t".
std::string flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// The checks run from cheap to costly: fields, plausibility, replay, and only then the database,
// so a refused run stores nothing. `verified` says that the replay matched, `ranked` that the run
// may change the player's best; the two differ only when unverified runs are ranked.
Reply Service::submit_run(const Caller& caller, const json& body, bool league) {
    const auto run_id = text_field(body, "p_run_id", 32);
    const auto score = whole_field(body, "p_score", 0, SCORE_LIMIT);
    const auto duration = whole_field(body, "p_duration_ms", 1, LONGEST_RUN_MS);
    const auto water = whole_field(body, "p_water", 0, 1000000);
    const auto assisted = bool_field(body, "p_assisted");
    // Outside a league these values stand: the rules are stored as unknown and the seed as null.
    std::optional<std::int64_t> rules = TovrinRunner::UNKNOWN_RULES, seed;
    if (league) {
        rules = whole_field(body, "p_rules", TovrinRunner::RULES, TovrinRunner::POWER_RULES);
        // Any signed 64-bit integer is a valid seed, negative ones included, so only a missing,
        // mistyped or larger value is refused.
        seed = whole_field(body, "p_seed", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
        if (!seed) return error_reply(400, "invalid_run");
    }
    if (!run_id || !lower_hex(*run_id, 32) || !score || !duration || !water || !assisted || !rules)
        return error_reply(400, "invalid_run");
    if (!plausible(*score, *water, *duration, *rules)) return error_reply(400, "implausible_run");

    // Only a league run names its seed, so only a league run can be replayed.
    RunCheck check;
    if (league) {
        const ReplayedRun figures{*score, *water, *duration, static_cast<int>(*rules), *assisted};
        check = check_run(replays_, body, ClaimedRun{*seed, figures});
    }
    const bool verified = check.verdict == Verdict::REPLAYED;
    switch (check.verdict) {
        case Verdict::REPLAYED: break;
        // Under KEEP and RANK the run goes on with `verified` false.
        case Verdict::NO_INPUTS:
            if (config_.unverified_runs == ServerConfig::Unverified::REFUSE) return error_reply(422, "inputs_required");
            break;
        case Verdict::MALFORMED: return error_reply(400, "invalid_inputs");
        case Verdict::DOES_NOT_REPLAY: return error_reply(422, "run_does_not_replay");
        // Nothing has been stored yet, so the client can send the same run again after the pause.
        case Verdict::BUSY: {
            Reply busy = error_reply(503, "replays_busy");
            busy.retry_after_seconds = 2;
            return busy;
        }
    }
    // Under KEEP a run without inputs gets false here: it enters runs but leaves bests alone.
    const bool ranked = verified || config_.unverified_runs == ServerConfig::Unverified::RANK;
    // Only a replay shows how the run ended, so an unverified run stores null.
    const std::optional<std::string> ending =
        verified ? std::optional<std::string>(check.ending == RunInputs::Ending::CRASH ? "crash" : "player")
                 : std::nullopt;
    // The order is that of $1 to $10 in both statements below; moving a value means renumbering
    // both.
    const std::vector<std::optional<std::string>> run_row = {
        *run_id, caller.account_id, std::to_string(*score), std::to_string(*duration), std::to_string(*water),
        flag(*assisted), std::to_string(*rules), seed ? std::optional<std::string>(std::to_string(*seed)) : std::nullopt,
        flag(verified), ending};
    // The eleventh value goes to the insert alone, because PostgreSQL refuses a call whose number
    // of values differs from the statement's parameters.
    std::vector<std::optional<std::string>> ranked_row = run_row;
    ranked_row.push_back(flag(ranked));

    // One statement, so the run and the best are stored together or not at all. A run id already
    // present returns no row from `run`, so `best` has nothing to insert and the count is 0. An
    // equal score does not update: with a best of 500, another 500 keeps the earlier achieved_at,
    // while 620 replaces both. If Database::run repeats this after a broken connection and the
    // first try had been stored, the comparison below still answers with success.
    const QueryResult stored = database_.run(
        "WITH run AS (INSERT INTO runs (run_id, account_id, score, duration_ms, water, assisted, rules, seed, "
        "                               verified, ending) "
        "             VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (run_id) DO NOTHING "
        "             RETURNING account_id, assisted, score), "
        "best AS (INSERT INTO bests (account_id, assisted, score, achieved_at) "
        "         SELECT account_id, assisted, score, now() FROM run WHERE $11::boolean "
        "         ON CONFLICT (account_id, assisted) DO UPDATE "
        "         SET score = EXCLUDED.score, achieved_at = EXCLUDED.achieved_at WHERE bests.score < EXCLUDED.score) "
        "SELECT count(*) FROM run",
        ranked_row);
    if (!stored.ok || stored.rows.size() != 1) return failure_reply(stored);
    if (stored.rows[0][0] == std::string("1")) return Reply{200, json(true)};
    // Already there: a repeated submit of one's own run is a success that changes nothing;
    // another player's run id, or another run under one's own, is not.
    const QueryResult owner = database_.run(
        "SELECT account_id = $2 AND score = $3 AND duration_ms = $4 AND water = $5 AND assisted = $6 "
        "       AND rules = $7 AND seed IS NOT DISTINCT FROM $8::bigint AND verified = $9 "
        "       AND ending IS NOT DISTINCT FROM $10 "
        "FROM runs WHERE run_id = $1",
        run_row);
    // The row can be gone if the run was deleted between the two statements; that is a failure,
    // not a taken id.
    if (!owner.ok || owner.rows.size() != 1) return failure_reply(owner);
    // IS NOT DISTINCT FROM treats two nulls as equal. With a plain = a null seed or ending would
    // make the whole answer null, and a repeated submit would be refused here.
    if (owner.rows[0][0] != std::string("t")) return error_reply(409, "run_id_taken");
    return Reply{200, json(true)};
}

Reply Service::league_mine(const Caller& caller, const json& body) {
    // A missing or different value reads as nothing, which is unequal to the constant, so the
    // field is required.
    if (whole_field(body, "p_rules", COMBINED_RANKING, COMBINED_RANKING) != COMBINED_RANKING)
        return error_reply(400, "invalid_rules");
    const QueryResult r = database_.run(own_bests_sql(), {caller.account_id});
    if (!r.ok) return failure_reply(r);
    json entries = json::array();
    for (const auto& row : r.rows) {
        const std::int64_t score = std::stoll(row[1].value_or("0"));
        // The points needed to pass the next better score, not to tie with it: 1200 against an own
        // 1000 gives 201. Null when nobody is better.
        json needed = row[3] ? json(std::stoll(*row[3]) - score + 1) : json();
        entries.push_back({{"assisted", row[0] == std::string("t")}, {"score", score},
                           {"position", std::stoll(row[2].value_or("1"))}, {"needed", needed}});
    }
    return Reply{200, entries};
}

Reply Service::league_board(const json& body) {
    const auto assisted = bool_field(body, "p_assisted");
    if (!assisted || whole_field(body, "p_rules", COMBINED_RANKING, COMBINED_RANKING) != COMBINED_RANKING)
        return error_reply(400, "invalid_board");
    // Ties share the higher position.
    const QueryResult r = public_reads_.run(board_page_sql(), {flag(*assisted)});
    if (!r.ok) return failure_reply(r);
    json rows = json::array();
    // Submitted scores start at 0, so -1 makes the first row differ and take position 1.
    std::int64_t position = 0, previous = -1;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const std::int64_t score = std::stoll(r.rows[i][1].value_or("0"));
        // Scores of 900, 900 and 700 get positions 1, 1 and 3, since the position comes from the
        // row index and not from a count of distinct scores.
        if (score != previous) position = static_cast<std::int64_t>(i) + 1;
        previous = score;
        // A player without a name is left out only after the position is worked out, so the places
        // below do not move up: a nameless second leaves 1 and 3.
        if (r.rows[i][0]) rows.push_back({{"alias", *r.rows[i][0]}, {"score", score}, {"position", position}});
    }
    return Reply{200, rows};
}

Reply Service::challenge_rank(const json& body) {
    const auto alias = text_field(body, "p_alias", 64);
    const auto assisted = bool_field(body, "p_assisted");
    // An alias for which public_alias gives an empty text is refused before any query.
    if (!alias || TovrinDistribution::public_alias(*alias).empty() || !assisted ||
        whole_field(body, "p_rules", COMBINED_RANKING, COMBINED_RANKING) != COMBINED_RANKING)
        return error_reply(400, "invalid_challenge");
    // Read through public_reads_ like the board, whereas a player's own bests come from database_.
    const QueryResult r = public_reads_.run(challenge_sql(), {folded_name(*alias), *alias, flag(*assisted)});
    if (!r.ok) return failure_reply(r);
    json found = json::array();
    // No matching row gives an empty array with status 200, not an error. The score is the first
    // column here and the position the second.
    for (const auto& row : r.rows)
        found.push_back({{"position", std::stoll(row[1].value_or("1"))}, {"score", std::stoll(row[0].value_or("0"))}});
    return Reply{200, found};
}

}  // namespace solvane::server

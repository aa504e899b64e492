// Accounts: sign-in, named signup, refresh-token rotation, sign-out and player names.
#include "infrastructure/distribution.h"
#include "infrastructure/online/password_rules.h"
#include "infrastructure/online/runner_id.h"
#include "server/json_input.h"
#include "server/player_names.h"
#include "server/service.h"
#include "server/sign_in_failures.h"
#include "server/statements.h"

namespace solvane::server {
namespace {

constexpr std::size_t MAX_EMAIL = 254;
// Each rotation issues a token with a fresh thirty days, but the session's own age is tested
// against SESSION_DAYS, so refreshing cannot stretch a session past that.
constexpr int REFRESH_DAYS = 30;

// Within the length rule, counted as the game's form counts it; `least` is the shortest allowed.
std::optional<std::string> password_field(const json& body, std::size_t least) {
    // Bytes are limited first, then characters: ten letters of two bytes each are twenty bytes but
    // count as ten. Sign-in asks for at least 1 and signup for MIN_NEW_PASSWORD, so raising the
    // signup minimum locks nobody out.
    auto password = text_field(body, "password", MAX_PASSWORD_BYTES);
    if (!password || has_control_characters(*password) || code_points(*password) < least ||
        code_points(*password) > MAX_PASSWORD)
        return std::nullopt;
    return password;
}

// Query parameters are passed as text; the statements cast them back with ::int.
std::string days(int count) { return std::to_string(count); }

}  // namespace

Reply error_reply(int status, const std::string& code) { return Reply{status, json{{"error", code}}}; }

// Callers also pass results that succeeded but held an unexpected number of rows. Unless busy is
// set, those come out as a plain 500.
Reply failure_reply(const QueryResult& failed) {
    if (!failed.busy) return error_reply(500, "unavailable");
    Reply reply = error_reply(503, "busy");
    reply.retry_after_seconds = 1;
    return reply;
}

// A token counts only while it is unexpired and its session is neither revoked nor older than
// SESSION_DAYS. The session is read on every call, so revoking it takes effect at once, even for
// access tokens with time left. A failed query answers 500 or 503, never 401, so a database fault
// does not look like a bad token.
std::variant<Caller, Reply> Service::caller_of(const std::string& access_token) {
    const QueryResult r = database_.run(
        "SELECT s.account_id, s.id FROM access_tokens a JOIN sessions s ON s.id = a.session_id "
        "WHERE a.token_hash = $1 AND a.expires_at > now() AND NOT s.revoked "
        "AND s.created_at > now() - make_interval(days => $2::int)",
        {token_hash(access_token), days(SESSION_DAYS)});
    if (!r.ok) return failure_reply(r);
    if (r.rows.size() != 1 || !r.rows[0][0] || !r.rows[0][1]) return error_reply(401, "invalid_token");
    return Caller{*r.rows[0][0], *r.rows[0][1]};
}

Reply Service::session_reply(const std::string& account_id, const std::string& session_id) {
    // The plain tokens exist only here and in the reply; the tables get their hashes. Both rows go
    // in with one statement, so a session never gains one token of a pair without the other.
    const std::string access = random_token(), refresh = random_token();
    const QueryResult stored = database_.run(
        "WITH a AS (INSERT INTO access_tokens (token_hash, session_id, expires_at) "
        "           VALUES ($1, $3, now() + make_interval(secs => $4::int))) "
        "INSERT INTO refresh_tokens (token_hash, session_id, expires_at) "
        "VALUES ($2, $3, now() + make_interval(days => $5::int))",
        {token_hash(access), token_hash(refresh), session_id, std::to_string(ACCESS_SECONDS),
         std::to_string(REFRESH_DAYS)});
    const QueryResult account =
        database_.run("SELECT email, player_name FROM accounts WHERE id = $1", {account_id});
    if (!stored.ok) return failure_reply(stored);
    if (!account.ok || account.rows.size() != 1) return failure_reply(account);
    // An account without a name gets an empty object here, not an alias of null.
    json metadata = json::object();
    if (account.rows[0][1]) metadata["alias"] = *account.rows[0][1];
    return Reply{200, json{{"access_token", access},
                           {"token_type", "bearer"},
                           {"expires_in", ACCESS_SECONDS},
                           {"refresh_token", refresh},
                           {"user", {{"id", account_id}, {"email", account.rows[0][0].value_or("")},
                                     {"user_metadata", metadata}}}}};
}

Reply Service::new_session(const std::string& account_id) {
    // Expired tokens are of no use to anyone; each new session sweeps them away.
    database_.run("DELETE FROM access_tokens WHERE expires_at < now()");
    // The results of these sweeps are ignored, so a failed cleanup does not stop a player from
    // signing in. Refreshing goes straight to session_reply and skips them.
    database_.run(SWEEP_REFRESH_TOKENS);
    database_.run(SWEEP_SIGN_IN_FAILURES);
    database_.run(TRIM_RUNS, {std::to_string(config_.keep_runs_days)});
    const QueryResult session =
        database_.run("INSERT INTO sessions (account_id) VALUES ($1) RETURNING id", {account_id});
    if (!session.ok || session.rows.size() != 1 || !session.rows[0][0]) return failure_reply(session);
    return session_reply(account_id, *session.rows[0][0]);
}

Reply Service::sign_in(const json& body) {
    const auto email = text_field(body, "email", MAX_EMAIL);
    const auto password = password_field(body, 1);
    if (!email || !password || email->empty() || has_control_characters(*email))
        return error_reply(400, "invalid_request");
    // Asked before any password work, so a limited address costs no hashing, and even the right
    // password is refused until the wait is over. A returned row means there is a wait, and its
    // first column is the number of seconds.
    const QueryResult wait = database_.run(SIGN_IN_WAIT, {*email});
    if (!wait.ok) return failure_reply(wait);
    if (!wait.rows.empty()) {
        Reply limited = error_reply(429, "rate_limited");
        limited.retry_after_seconds = std::stoi(wait.rows[0][0].value_or("1"));
        return limited;
    }
    // The typed address is lowered before comparing, which relies on stored addresses being lower
    // case.
    const QueryResult r =
        database_.run("SELECT id, password_hash FROM accounts WHERE email = lower($1)", {*email});
    if (!r.ok) return failure_reply(r);
    // The same answer, after the same time, for an unknown address and a wrong password.
    bool matches = false;
    if (r.rows.size() == 1 && r.rows[0][1]) matches = hasher_.matches(*r.rows[0][1], *password);
    else hasher_.match_none(*password);
    if (!matches) {
        // Counted for unknown addresses as well, so the counting does not show which addresses
        // have an account.
        database_.run(COUNT_SIGN_IN_FAILURE, {*email});
        return error_reply(400, "invalid_grant");
    }
    database_.run(FORGET_SIGN_IN_FAILURES, {*email});
    // The row can be read here because a match is only possible in the branch that found exactly
    // one.
    return new_session(*r.rows[0][0]);
}

Reply Service::refresh(const json& body) {
    const auto token = text_field(body, "refresh_token", 128);
    if (!token || token->empty()) return error_reply(400, "invalid_request");
    const std::string hashed = token_hash(*token);
    // Marking the token used and reading its session is one statement, so two racing
    // refreshes with the same token cannot both succeed.
    const QueryResult rotated = database_.run(
        "UPDATE refresh_tokens r SET used = true FROM sessions s "
        "WHERE r.token_hash = $1 AND NOT r.used AND r.expires_at > now() AND s.id = r.session_id AND NOT s.revoked "
        "AND s.created_at > now() - make_interval(days => $2::int) "
        "RETURNING s.account_id, s.id",
        {hashed, days(SESSION_DAYS)});
    if (!rotated.ok) return failure_reply(rotated);
    // A returned row means the token was unused and unexpired and its session live. The new pair
    // joins that same session, so its age keeps running from the first sign-in.
    if (rotated.rows.size() == 1) return session_reply(*rotated.rows[0][0], *rotated.rows[0][1]);
    // A rotated token used again means it leaked: the whole session ends.
    database_.run("UPDATE sessions SET revoked = true WHERE id = (SELECT session_id FROM refresh_tokens "
                  "WHERE token_hash = $1 AND used)",
                  {hashed});
    Reply refused = error_reply(400, "invalid_grant");
    // The client tells the player why they must sign in again.
    const QueryResult aged = database_.run(
        "SELECT 1 FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id "
        "WHERE r.token_hash = $1 AND s.created_at <= now() - make_interval(days => $2::int)",
        {hashed, days(SESSION_DAYS)});
    // Only a token that is on record can get this code; an unknown one matches no row. If the
    // lookup itself fails, the refusal still goes out, just without the reason.
    if (aged.ok && aged.rows.size() == 1) refused.body["error_code"] = "session_expired";
    return refused;
}

Reply Service::sign_out(const Caller& caller) {
    // Only the session is marked. Both caller_of and refresh test that mark, so all of its tokens
    // stop working together, while the account's other sessions carry on.
    const QueryResult r = database_.run("UPDATE sessions SET revoked = true WHERE id = $1", {caller.session_id});
    if (!r.ok) return failure_reply(r);
    return Reply{204, json()};
}

// The ticket makes signup repeatable: a client that lost the reply can send the same request again
// and reach the account already made, not a second one.
Reply Service::join_named(const json& body) {
    const auto password = password_field(body, MIN_NEW_PASSWORD);
    const auto adult = bool_field(body, "adult_confirmed");
    const auto name = text_field(body, "player_name", 64);
    const auto ticket = text_field(body, "ticket", 32);
    // A name that chosen_name would alter is refused, not corrected, so players never end up under
    // a name they did not send. An adult_confirmed of false is refused just like a missing one.
    if (!password || !adult || !*adult || !name || TovrinDistribution::chosen_name(*name) != *name || name->empty() ||
        !ticket || !lower_hex(*ticket, 32))
        return error_reply(400, "invalid_request");
    if (password_quality_.too_easy(*password, *name)) return error_reply(400, "weak_password");

    for (int attempt = 0; attempt < 4; ++attempt) {
        // A ticket seen before: the same password gets the same account again.
        const QueryResult known = database_.run(
            "SELECT a.id, a.password_hash FROM signup_tickets t JOIN accounts a ON a.id = t.account_id "
            "WHERE t.ticket = $1",
            {*ticket});
        if (!known.ok) return failure_reply(known);
        if (known.rows.size() == 1) {
            // Holding the ticket is not enough; the password must match the account it made. The
            // name in the body plays no part on this path.
            if (!hasher_.matches(known.rows[0][1].value_or(""), *password)) return error_reply(409, "ticket_used");
            return new_session(*known.rows[0][0]);
        }

        const std::string hash = hasher_.hash(*password);
        // An empty hash is treated as failed hashing and must not be stored as an account's
        // password.
        if (hash.empty()) return error_reply(500, "unavailable");
        // Account and ticket are written by one statement, so a clash on either undoes both and no
        // account is left without its ticket. The Runner ID is drawn anew in each round, so a
        // clash on it can clear in the next.
        const QueryResult created = database_.run(
            "WITH a AS (INSERT INTO accounts (email, password_hash, player_name, name_key) "
            "           VALUES ($1, $2, $3, $5) RETURNING id) "
            "INSERT INTO signup_tickets (ticket, account_id) SELECT $4, id FROM a RETURNING account_id",
            {crew_email(new_runner_id()), hash, *name, *ticket, folded_name(*name)});
        if (created.ok && created.rows.size() == 1) return new_session(*created.rows[0][0]);
        // Not retried, since the same name would clash again. The status is 400 here but 409 in
        // set_player_name.
        if (created.unique_violation("accounts_name_fold_key")) return error_reply(400, "name_taken");
        // A racing attempt with the same ticket, or a Runner ID drawn twice: look again.
        if (!created.unique_violation("signup_tickets_pkey") && !created.unique_violation("accounts_email_key"))
            return failure_reply(created);
    }
    // Reached only when four rounds in a row clashed on the ticket or the Runner ID; every other
    // outcome has returned inside the loop.
    return error_reply(500, "unavailable");
}

Reply Service::set_player_name(const Caller& caller, const json& body) {
    const auto name = text_field(body, "p_name", 64);
    if (!name || name->empty() || TovrinDistribution::chosen_name(*name) != *name)
        return error_reply(400, "invalid_name");
    // The name and its folded key must change together, or a lookup by name_key, as in
    // challenge_sql, would miss the new name.
    const QueryResult r =
        database_.run("UPDATE accounts SET player_name = $1, name_key = $3 WHERE id = $2 RETURNING player_name",
                      {*name, caller.account_id, folded_name(*name)});
    if (r.unique_violation("accounts_name_fold_key")) return error_reply(409, "name_taken");
    if (!r.ok || r.rows.size() != 1) return failure_reply(r);
    return Reply{200, json(*name)};
}

Reply Service::my_player_name(const Caller& caller) {
    const QueryResult r = database_.run("SELECT player_name FROM accounts WHERE id = $1", {caller.account_id});
    if (!r.ok || r.rows.size() != 1) return failure_reply(r);
    // A player without a name gets 200 with null, which keeps that case apart from a failure.
    return Reply{200, r.rows[0][0] ? json(*r.rows[0][0]) : json()};
}

}  // namespace solvane::server

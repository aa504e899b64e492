// The backend's operations, one per endpoint, free of HTTP: each takes a checked
// request body (and the caller, where a bearer token is required) and gives a status
// and a JSON body. Every value in the body is untrusted and checked here.
#pragma once

#include "server/config.h"
#include "server/database.h"
#include "server/password_quality.h"
#include "server/read_route.h"
#include "server/replay_pool.h"
#include "server/secrets.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <variant>

namespace solvane::server {

using nlohmann::json;

struct Reply {
    int status = 200;
    json body;
    int retry_after_seconds = 0;  // sent as Retry-After when set
};

struct Caller {
    std::string account_id;
    std::string session_id;
};

class Service {
public:
    static constexpr int ACCESS_SECONDS = 3600;
    // A session lasts this long from its sign-in, however often it is refreshed; then the
    // player signs in again.
    static constexpr int SESSION_DAYS = 30;

    // Writes, and whatever a player reads of their own, go to `database`; the public boards
    // to `replica` while it answers.
    Service(const ServerConfig& config, Database& database, PasswordQuality& password_quality,
            Database* replica = nullptr)
        : config_(config), database_(database), public_reads_(database, replica, std::cerr), hasher_(config.fast_hash),
          password_quality_(password_quality), replays_(config.replay_workers, config.replay_queue) {}

    // The caller a bearer token belongs to, while it is unexpired and its session stands;
    // otherwise the reply to give instead.
    std::variant<Caller, Reply> caller_of(const std::string& access_token);

    Reply sign_in(const json& body);
    Reply refresh(const json& body);
    Reply sign_out(const Caller& caller);
    Reply join_named(const json& body);
    Reply set_player_name(const Caller& caller, const json& body);
    Reply my_player_name(const Caller& caller);
    Reply submit_run(const Caller& caller, const json& body, bool league);
    Reply league_mine(const Caller& caller, const json& body);
    Reply league_board(const json& body);
    Reply challenge_rank(const json& body);

private:
    // A new session for the account, as the reply body the client takes over.
    Reply new_session(const std::string& account_id);
    Reply session_reply(const std::string& account_id, const std::string& session_id);

    const ServerConfig& config_;
    Database& database_;
    ReadRoute public_reads_;
    PasswordHasher hasher_;
    PasswordQuality& password_quality_;
    ReplayPool replays_;
};

Reply error_reply(int status, const std::string& code);
// The reply to a statement that failed: 503 with a retry hint when the database was only
// too busy or restarting, else 500.
Reply failure_reply(const QueryResult& failed);

}  // namespace solvane::server

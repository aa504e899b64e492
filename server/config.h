// What one solvane-server process is told on its command line.
#pragma once

#include "infrastructure/online/online_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace solvane::server {

// The header by which the trusted front proves itself: it carries the secret both were given.
inline constexpr const char* FRONT_SECRET_HEADER = "X-Solvane-Front";

struct ServerConfig {
    std::string listen = "127.0.0.1";
    int port = 0;  // 0: any free port, printed once listening
    std::string certificate;  // both empty: plain HTTP, for a front on the same machine only
    std::string private_key;
    std::string trusted_front;  // the address whose X-Real-IP names the client
    std::string front_secret_file;  // readable by its owner only; the front sends its text
    std::string front_secret;
    std::string user = "nobody";  // who the server becomes when started as root
    std::string database;  // a libpq connection string
    std::string replica_database;  // a streaming replica of it for the public boards, when set
    std::string publishable_key;
    std::string release_file;  // served as /releases/latest.json when set
    std::string web_folder;    // the browser build (scripts/web.sh), served under /web/ when set
    int auth_per_minute = 30;  // sign-ins, signups and refreshes per client address
    int calls_per_minute = 1200;
    int threads = 32;
    int database_connections = 8;
    // Replays of submitted runs at once, and submissions waiting for one; together fewer than `threads`.
    int replay_workers = 4;
    int replay_queue = 8;
    // Runs sent without inputs (by older clients): refused, or kept unverified and off the
    // boards, or kept unverified and ranked.
    enum class Unverified { REFUSE, KEEP, RANK };
    Unverified unverified_runs = Unverified::REFUSE;
    // Runs older than this are deleted; the boards, positions and challenges read bests and
    // counts, never runs (README, "Running it for many players").
    int keep_runs_days = 90;
    bool fast_hash = false;  // minimal Argon2id cost, for tests only
};

bool is_loopback(const std::string& address);

// The config, the front's secret read from its file, or nothing with `error` saying what is wrong.
std::optional<ServerConfig> parse_arguments(const std::vector<std::string>& arguments, std::string& error);

}  // namespace solvane::server

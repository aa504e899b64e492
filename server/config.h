// What one solvane-server process is told on its command line.
#pragma once

#include "infrastructure/online/online_settings.h"

#include <optional>
#include <string>
#include <vector>

namespace solvane::server {

struct ServerConfig {
    std::string listen = "127.0.0.1";
    int port = 0;  // 0: any free port, printed once listening
    std::string certificate;  // both empty: plain HTTP, for a front on the same machine only
    std::string private_key;
    std::string trusted_front;  // the address whose X-Real-IP names the client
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
    bool fast_hash = false;  // minimal Argon2id cost, for tests only
};

bool is_loopback(const std::string& address);

// The config, or nothing with `error` saying what is wrong.
std::optional<ServerConfig> parse_arguments(const std::vector<std::string>& arguments, std::string& error);

}  // namespace solvane::server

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
    std::string certificate;
    std::string private_key;
    std::string database;  // a libpq connection string
    std::string publishable_key;
    std::string release_file;  // served as /releases/latest.json when set
    std::string web_folder;    // the browser build (scripts/web.sh), served under /web/ when set
    int auth_per_minute = 30;  // sign-ins, signups and refreshes per client address
    int calls_per_minute = 1200;
    int threads = 32;
    int database_connections = 8;
    bool fast_hash = false;  // minimal Argon2id cost, for tests only
};

// The config, or nothing with `error` saying what is wrong.
std::optional<ServerConfig> parse_arguments(const std::vector<std::string>& arguments, std::string& error);

}  // namespace solvane::server

#include "server/config.h"

#include <map>

namespace solvane::server {
namespace {

bool parse_int(const std::string& text, int low, int high, int& out) {
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        if (used != text.size() || value < low || value > high) return false;
        out = static_cast<int>(value);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool is_loopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "localhost";
}

std::optional<ServerConfig> parse_arguments(const std::vector<std::string>& arguments, std::string& error) {
    ServerConfig config;
    const std::map<std::string, std::string*> texts = {
        {"--listen", &config.listen},          {"--cert", &config.certificate},
        {"--key", &config.private_key},        {"--database", &config.database},
        {"--replica-database", &config.replica_database},
        {"--publishable-key", &config.publishable_key}, {"--release-file", &config.release_file},
        {"--trusted-front", &config.trusted_front}, {"--user", &config.user},
        {"--web", &config.web_folder}};
    struct Range { int* value; int low, high; };
    const std::map<std::string, Range> numbers = {
        {"--port", {&config.port, 0, 65535}},
        {"--auth-per-minute", {&config.auth_per_minute, 1, 1000000}},
        {"--calls-per-minute", {&config.calls_per_minute, 1, 100000000}},
        {"--threads", {&config.threads, 1, 1024}},
        {"--database-connections", {&config.database_connections, 1, 256}}};

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--fast-hash") {
            config.fast_hash = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (const auto text = texts.find(name); text != texts.end()) {
            *text->second = value;
        } else if (const auto number = numbers.find(name); number != numbers.end()) {
            if (!parse_int(value, number->second.low, number->second.high, *number->second.value)) {
                error = name + " must be a whole number from " + std::to_string(number->second.low) + " to " +
                        std::to_string(number->second.high);
                return std::nullopt;
            }
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    if (config.certificate.empty() != config.private_key.empty()) error = "--cert and --key go together";
    else if (config.certificate.empty() && !is_loopback(config.listen))
        error = "--cert and --key are required unless listening on loopback behind a front";
    else if (config.database.empty()) error = "--database is required";
    else if (config.publishable_key.rfind(PUBLISHABLE_KEY_PREFIX, 0) != 0 || config.publishable_key.size() < 31)
        error = std::string("--publishable-key must start with ") + PUBLISHABLE_KEY_PREFIX +
                " and hold at least 16 more characters";
    if (!error.empty()) return std::nullopt;
    return config;
}

}  // namespace solvane::server

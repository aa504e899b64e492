/*
 * Turns the argument list into one checked ServerConfig, or one error text and no config. Tables
 * map each option name to the field it fills, so a value lands straight in the config as the loop
 * meets it. Rules that span several options run only after the loop, in a chain that stops at the
 * first broken one. The front's secret is read at the end of that chain, so a command line that is
 * already refused never opens the file.
 */
#include "server/config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace solvane::server {
namespace {

// Leaves `out` untouched on failure. The bounds are inclusive and are checked on the long, before
// the cast, so the cast cannot change the value: 70000 for a port is over 65535 and is refused,
// not wrapped.
bool parse_int(const std::string& text, int low, int high, int& out) {
    try {
        std::size_t used = 0;
        // stol throws when there is no number or it does not fit a long, hence the catch. It stops
        // quietly at the first odd character, so "80x" gives 80 with used = 2, and the comparison
        // with size 3 refuses it.
        const long value = std::stol(text, &used);
        if (used != text.size() || value < low || value > high) return false;
        out = static_cast<int>(value);
        return true;
    } catch (...) {
        return false;
    }
}

// A secret that others on the machine may read is none: the file must be a regular file
// that only its owner can read or write.
bool read_front_secret(const std::string& path, std::string& secret, std::string& error) {
    constexpr std::size_t LEAST = 32, MOST = 256;
    // A symbolic link as the last part of the path fails to open. The checks below use this
    // descriptor rather than the path, so the file examined is the file read.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) close(fd);
        error = "--front-secret-file " + path + " cannot be read";
        return false;
    }
    // One byte more than MOST, so that an overlong file shows: of 300 visible characters 257 are
    // read, which is over the limit below.
    char text[MOST + 1];
    const ssize_t got = read(fd, text, sizeof text);
    close(fd);
    // 077 covers every permission of group and others: 0640 leaves 040 and is refused, 0600 leaves
    // 0.
    if ((info.st_mode & 077) != 0) {
        error = "--front-secret-file " + path + " may be read by others than its owner (chmod 0600)";
        return false;
    }
    // A failed read (-1) becomes an empty secret, which the length check below refuses.
    secret.assign(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
    for (const char c : secret)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) secret.clear();
    // MOST - 2 is 254, which leaves room for a closing "\r\n" within MOST bytes.
    if (secret.size() < LEAST || secret.size() > MOST - 2) {
        error = "--front-secret-file " + path + " must hold one line of 32 to 254 visible characters";
        return false;
    }
    return true;
}

}  // namespace

bool is_loopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "localhost";
}

// `error` must be empty on entry, since any text in it at the end counts as a failure. An option
// given twice keeps its last value.
std::optional<ServerConfig> parse_arguments(const std::vector<std::string>& arguments, std::string& error) {
    ServerConfig config;
    // The pointers lead into the local `config`, so a new text option needs only a field and an
    // entry here.
    const std::map<std::string, std::string*> texts = {
        {"--listen", &config.listen},          {"--cert", &config.certificate},
        {"--key", &config.private_key},        {"--database", &config.database},
        {"--replica-database", &config.replica_database},
        {"--publishable-key", &config.publishable_key}, {"--release-file", &config.release_file},
        {"--trusted-front", &config.trusted_front}, {"--front-secret-file", &config.front_secret_file},
        {"--user", &config.user},
        {"--web", &config.web_folder}};
    struct Range { int* value; int low, high; };
    const std::map<std::string, Range> numbers = {
        {"--port", {&config.port, 0, 65535}},
        {"--auth-per-minute", {&config.auth_per_minute, 1, 1000000}},
        {"--calls-per-minute", {&config.calls_per_minute, 1, 100000000}},
        {"--threads", {&config.threads, 1, 1024}},
        {"--database-connections", {&config.database_connections, 1, 256}},
        {"--replay-workers", {&config.replay_workers, 1, 256}},
        {"--replay-queue", {&config.replay_queue, 0, 1024}},
        {"--keep-runs-days", {&config.keep_runs_days, 1, 36500}}};
    const std::map<std::string, ServerConfig::Unverified> unverified = {
        {"refuse", ServerConfig::Unverified::REFUSE},
        {"keep", ServerConfig::Unverified::KEEP},
        {"rank", ServerConfig::Unverified::RANK}};

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Handled before the check for a value, because this flag takes none and may be the last
        // argument.
        if (name == "--fast-hash") {
            config.fast_hash = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--unverified-runs") {
            const auto mode = unverified.find(value);
            if (mode == unverified.end()) {
                error = "--unverified-runs must be refuse, keep or rank";
                return std::nullopt;
            }
            config.unverified_runs = mode->second;
        } else if (const auto text = texts.find(name); text != texts.end()) {
            *text->second = value;
        } else if (const auto number = numbers.find(name); number != numbers.end()) {
            // The field is written only when the value passes, and the message takes its bounds
            // from the same table entry.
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
    // Comparing the two empty() results demands both or neither, so the next branch can tell from
    // the certificate alone whether TLS is on. Replays must leave at least one thread over: the
    // defaults give 4 + 8 = 12, which 13 threads would allow and 12 would not.
    if (config.certificate.empty() != config.private_key.empty()) error = "--cert and --key go together";
    else if (config.certificate.empty() && !is_loopback(config.listen))
        error = "--cert and --key are required unless listening on loopback behind a front";
    else if (config.database.empty()) error = "--database is required";
    else if (config.replay_workers + config.replay_queue >= config.threads)
        error = "--replay-workers and --replay-queue together must stay below --threads";
    else if (config.publishable_key.rfind(PUBLISHABLE_KEY_PREFIX, 0) != 0 || config.publishable_key.size() < 31)
        error = std::string("--publishable-key must start with ") + PUBLISHABLE_KEY_PREFIX +
                " and hold at least 16 more characters";
    else if (config.trusted_front.empty() != config.front_secret_file.empty())
        error = "--trusted-front and --front-secret-file go together";
    else if (!config.front_secret_file.empty())
        read_front_secret(config.front_secret_file, config.front_secret, error);
    // Also catches a failed read_front_secret, whose return value is not looked at because it sets
    // `error` whenever it fails.
    if (!error.empty()) return std::nullopt;
    return config;
}

}  // namespace solvane::server

/*
 * Builds and reads challenge links, checks player names and polls a release feed for a newer
 * build. Everything rests on the host accepted at construction: if it is empty, no link is made or
 * read and no feed is requested. A link made by challenge_url is the form incoming accepts, with
 * percent_encoded and percent_decoded as the two ends of the alias. check_update sends one request
 * at a time, and its reply passes through newer_build_in before update_found is called.
 */
#include "infrastructure/distribution.h"

#include "infrastructure/online/json_depth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace solvane {
namespace {

bool name_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-';
}

// Size counts bytes, which equals characters here because only ASCII passes.
bool name_shaped(const std::string& text) {
    return text.size() >= 3 && text.size() <= 20 && std::all_of(text.begin(), text.end(), name_character);
}

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A host name, optionally with ":" and a port, as the origin of every link.
bool plain_host(const std::string& host) {
    const std::size_t colon = host.find(':');
    // Without a colon, find gives npos and substr returns the whole text.
    const std::string name = host.substr(0, colon);
    const bool name_ok = !name.empty() && name.size() <= 253 && name.front() != '.' && name.front() != '-' &&
                         std::all_of(name.begin(), name.end(), [](char c) {
                             return ascii_letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
                         });
    if (colon == std::string::npos) return name_ok;
    const std::string port = host.substr(colon + 1);
    return name_ok && !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Marks a character that is not a hexadecimal digit; percent_decoded then rejects the whole
    // text.
    return -1;
}

// A query component decoded as a browser would; nothing when an escape is broken.
std::optional<std::string> percent_decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must exist: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 =
            // 65, the letter A.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hex_value(text[i + 1]), low = hex_value(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first value of `key` in a query, decoded; nothing when absent or undecodable.
std::optional<std::string> query_value(const std::string& query, const std::string& key) {
    std::size_t start = 0;
    // The test includes equality so that an empty last pair is still looked at; after it, start is
    // one past the size and the loop ends.
    while (start <= query.size()) {
        std::size_t stop = query.find('&', start);
        if (stop == std::string::npos) stop = query.size();
        const std::string pair = query.substr(start, stop - start);
        const std::size_t equals = pair.find('=');
        // The key is decoded as well, and one with a broken escape matches nothing. The first
        // match decides: if its value cannot be decoded, later duplicates are not tried.
        if (percent_decoded(pair.substr(0, equals)) == key)
            return equals == std::string::npos ? std::string() : percent_decoded(pair.substr(equals + 1));
        start = stop + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string TovrinDistribution::public_alias(const std::string& text) {
    return name_shaped(text) ? text : std::string();
}

std::string TovrinDistribution::chosen_name(const std::string& typed) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    const auto begin = std::find_if_not(typed.begin(), typed.end(), space);
    // The backward search stops at begin, so text of nothing but spaces gives an empty name
    // instead of a reversed range.
    const auto end = std::find_if_not(typed.rbegin(), std::string::const_reverse_iterator(begin), space).base();
    const std::string name(begin, end);
    // "  Kito_7 " becomes "Kito_7", while "7Kito" is refused for its first character. The empty
    // test must come before name[0] is judged.
    return !name.empty() && ascii_letter(name[0]) && name_shaped(name) ? name : std::string();
}

std::string percent_encoded(const std::string& text) {
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        // The unsigned byte keeps both table indexes within 0 to 15; a space, 32, becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        if (ascii_letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += DIGITS[byte >> 4];
            out += DIGITS[byte & 15];
        }
    }
    return out;
}

// The host is lowered before it is stored, which is what lets incoming compare without regard to
// case. On Android the activity itself supplies the opening link and the other source is ignored.
// The http and clock references must outlive this object.
TovrinDistribution::TovrinDistribution(const std::string& host, Http& http, const Clock& clock,
                                       AndroidActivity* android, OpeningLink* opening_link)
    : host_(plain_host(lower(host)) ? lower(host) : std::string()), http_(http), clock_(clock), android_(android),
      opening_link_(android ? android : opening_link) {}

std::string TovrinDistribution::origin() const { return host_.empty() ? std::string() : "https://" + host_; }

std::string TovrinDistribution::challenge_url(const std::string& alias, bool assisted) const {
    if (host_.empty()) return {};
    std::string url = origin() + "/play?mode=" + (assisted ? "rewind" : "standard");
    if (!alias.empty()) url += "&runner=" + percent_encoded(alias);
    return url;
}

bool TovrinDistribution::on_wifi() const { return android_ && android_->on_wifi(); }

// A link is forgotten only once its scheme, host and path all match, so a challenge is returned
// once and a foreign link is left in place.
std::optional<IncomingChallenge> TovrinDistribution::incoming() {
    if (!opening_link_ || host_.empty()) return std::nullopt;
    const std::optional<std::string> uri = opening_link_->opening_link();
    if (!uri) return std::nullopt;

    const std::string scheme = "https://";
    if (lower(uri->substr(0, scheme.size())) != scheme) return std::nullopt;
    const std::string rest = uri->substr(scheme.size());
    // When no delimiter follows, npos is cut down to the size, so the whole rest is the authority.
    const std::size_t authority_end = std::min(rest.find_first_of("/?#"), rest.size());
    // The whole authority must match, port included.
    if (lower(rest.substr(0, authority_end)) != host_) return std::nullopt;
    const std::string after = rest.substr(authority_end);
    const std::size_t path_end = std::min(after.find_first_of("?#"), after.size());
    // The match is exact and case-sensitive: "/play/" is refused.
    if (after.substr(0, path_end) != "/play") return std::nullopt;
    std::string query;
    if (path_end < after.size() && after[path_end] == '?') {
        query = after.substr(path_end + 1);
        // Drops the fragment so it does not become part of the last value.
        query = query.substr(0, query.find('#'));
    }

    opening_link_->forget_opening_link();
    IncomingChallenge challenge;
    // A missing or undecodable mode compares unequal and means a standard run.
    challenge.assisted = query_value(query, "mode") == std::string("rewind");
    challenge.alias = public_alias(query_value(query, "runner").value_or(std::string()));
    return challenge;
}

bool TovrinDistribution::newer_build_in(const std::string& feed_body) {
    if (!json_depth_within(feed_body)) return false;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below.
    const nlohmann::json feed = nlohmann::json::parse(feed_body, nullptr, false);
    if (!feed.is_object()) return false;
    const auto package = feed.find("package");
    const auto build = feed.find("build");
    if (package == feed.end() || !package->is_string() || *package != PACKAGE_ID) return false;
    if (build == feed.end() || !build->is_number()) return false;
    const double number = build->get<double>();
    // With BUILD at 24, a feed saying 24 is not newer and 25 is.
    return std::isfinite(number) && number > BUILD;
}

void TovrinDistribution::check_update() {
    if (!android_ || host_.empty() || busy || supported_update) return;
    const std::int64_t now = clock_.monotonic_ms();
    // last_check starts far below zero, so the first call passes even when the clock reads 0.
    if (now - last_check < CHECK_INTERVAL_MS) return;
    // Set before the Wi-Fi test, so an attempt without Wi-Fi also waits out the interval.
    last_check = now;
    if (!on_wifi()) return;

    busy = true;
    HttpRequest request;
    request.method = "GET";
    request.url = origin() + "/releases/latest.json";
    request.timeout_seconds = FEED_TIMEOUT;
    request.max_reply_bytes = FEED_LIMIT;
    http_.send(std::move(request), [this, alive = std::weak_ptr<bool>(alive_)](HttpReply reply) {
        // Must come before any member is used, since this may be gone by the time the reply
        // arrives.
        if (alive.expired()) return;
        // Cleared for every reply, failed ones too, so a later call can try again.
        busy = false;
        if (reply.status != 200 || !newer_build_in(reply.body)) return;
        // Set before the callback runs, and it ends all further checks.
        supported_update = true;
        if (update_found) update_found();
    });
}

}  // namespace solvane

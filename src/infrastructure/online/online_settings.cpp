/*
 * Checks the two backend settings by their text alone, without a network call. valid_base_url
 * matches an address piece by piece. valid_publishable_key accepts a known prefix at once;
 * otherwise it takes the middle section of a dotted token, decodes it as base64 and reads the role
 * from the JSON inside.
 */
#include "infrastructure/online/online_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace solvane {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Collects six bits per character and emits a byte once eight are held. For "YW", 24 and 22 make
// 1558 in 12 bits; shifted right by 4 that is 97, the letter a.
std::optional<std::string> base64_decoded(const std::string& text) {
    std::string out;
    int buffer = 0, bits = 0;
    std::size_t padding = 0;
    for (char c : text) {
        int value;
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after padding
        if (letter(c)) value = c <= 'Z' ? c - 'A' : c - 'a' + 26;
        else if (digit(c)) value = c - '0' + 52;
        else if (c == '+') value = 62;
        else if (c == '/') value = 63;
        else return std::nullopt;
        // At most 12 bits are waiting at a time, so the mask loses none and keeps long text from
        // overflowing the int.
        buffer = ((buffer << 6) | value) & 0xFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    if (text.size() % 4 != 0 || padding > 2) return std::nullopt;
    return out;
}

}  // namespace

bool valid_base_url(const std::string& url) {
    const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::string rest = url.substr(scheme.size());
    const std::size_t colon = rest.find(':');
    const std::string host = rest.substr(0, colon);
    if (host.empty() ||
        !std::all_of(host.begin(), host.end(), [](char c) { return letter(c) || digit(c) || c == '.' || c == '-'; }))
        return false;
    if (colon == std::string::npos) return true;
    const std::string port = rest.substr(colon + 1);
    return !port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), digit);
}

bool valid_publishable_key(const std::string& key) {
    // The key travels in a header: only visible ASCII, so it can never carry a line break.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 127; })) return false;
    if (key.rfind(PUBLISHABLE_KEY_PREFIX, 0) == 0) return true;

    const std::size_t first = key.find('.');
    if (first == std::string::npos) return false;
    const std::size_t second = key.find('.', first + 1);
    std::string payload = key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (payload.empty()) return false;
    // Tokens use the URL alphabet and leave out padding; both are put back to the standard form
    // first, so 6 characters gain two equals signs.
    std::replace(payload.begin(), payload.end(), '-', '+');
    std::replace(payload.begin(), payload.end(), '_', '/');
    while (payload.size() % 4 != 0) payload += '=';
    const std::optional<std::string> decoded = base64_decoded(payload);
    if (!decoded) return false;
    // With exceptions off, bad JSON gives a discarded value, which is not an object.
    const nlohmann::json claims = nlohmann::json::parse(*decoded, nullptr, false);
    if (!claims.is_object()) return false;
    const auto role = claims.find("role");
    return role != claims.end() && role->is_string() && *role == "anon";
}

}  // namespace solvane

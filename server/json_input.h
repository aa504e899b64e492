// Strict readers for untrusted request bodies: a field counts only when it is present
// with exactly the expected type and within range; anything else reads as nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace solvane::server {

using nlohmann::json;

inline std::optional<std::string> text_field(const json& body, const char* key, std::size_t max_bytes) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    if (text.size() > max_bytes) return std::nullopt;
    return text;
}

inline std::optional<bool> bool_field(const json& body, const char* key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

// A JSON integer (written without a fraction or exponent) within [low, high].
inline std::optional<std::int64_t> whole_field(const json& body, const char* key, std::int64_t low,
                                               std::int64_t high) {
    const auto found = body.find(key);
    if (found == body.end()) return std::nullopt;
    if (found->is_number_unsigned()) {
        const std::uint64_t value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) return std::nullopt;
        if (low > 0 && value < static_cast<std::uint64_t>(low)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (!found->is_number_integer()) return std::nullopt;
    const std::int64_t value = found->get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The database client ends a text at a NUL and the file system a name; no other control
// character belongs in an address, a password or a path either.
inline bool has_control_characters(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

inline bool lower_hex(const std::string& text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace solvane::server

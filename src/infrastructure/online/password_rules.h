// How long a password may be, one rule for the game's forms and the server. Counted in
// characters (code points), not bytes: the hash takes any length, and a byte limit would
// refuse a password in Greek or in emoji far sooner than one in Latin letters.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace solvane {

inline constexpr std::size_t MIN_NEW_PASSWORD = 10;  // chosen for a new account
inline constexpr std::size_t MIN_PASSWORD = 8;       // signing in, older accounts included
inline constexpr std::size_t MAX_PASSWORD = 128;
// The most bytes MAX_PASSWORD characters take in UTF-8.
inline constexpr std::size_t MAX_PASSWORD_BYTES = 4 * MAX_PASSWORD;

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
inline std::size_t code_points(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace solvane

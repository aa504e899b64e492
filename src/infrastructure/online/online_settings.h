// Whether the project settings name a backend the client may talk to. A wrong value
// keeps the game offline; it never sends the key anywhere it should not go.
#pragma once

#include <string>

namespace solvane {

// Our backend's publishable keys carry this prefix and are accepted without decoding.
inline constexpr const char* PUBLISHABLE_KEY_PREFIX = "sv_publishable_";

// "https://" and a host of letters, digits, dots and hyphens, optionally ":" and 1–5 digits; nothing else.
bool valid_base_url(const std::string& url);
// A key with our prefix, or a token whose payload is an object with "role" "anon".
bool valid_publishable_key(const std::string& key);

}  // namespace solvane

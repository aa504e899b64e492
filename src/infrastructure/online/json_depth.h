// A guard run before parsing JSON from outside: a reply of a few kilobytes of nested
// brackets would otherwise recurse deep enough to overflow the stack.
#pragma once

#include <string_view>

namespace solvane {

inline constexpr int MAX_JSON_DEPTH = 64;

// Whether no array or object in the text nests deeper than `max_depth` (strings are skipped).
bool json_depth_within(std::string_view text, int max_depth = MAX_JSON_DEPTH);

}  // namespace solvane

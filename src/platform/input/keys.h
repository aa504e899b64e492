// The keys the game listens to, independent of the windowing library.
#pragma once

#include <optional>
#include <string_view>

namespace solvane {

enum class Key { UNKNOWN, LEFT, RIGHT, UP, DOWN, A, D, W, S, SPACE, ESCAPE, ENTER, F3, H, P, R,
                 TAB, BACKSPACE, DELETE, HOME, END, C, V, X };

// The key of an SDL key name ("Left", "Space", "Return", "A"), in any letter case.
std::optional<Key> key_from_name(std::string_view name);

}  // namespace solvane

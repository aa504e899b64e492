// The keys the game listens to, independent of the windowing library.
#pragma once

namespace solvane {

enum class Key { UNKNOWN, LEFT, RIGHT, UP, DOWN, A, D, W, S, SPACE, ESCAPE, ENTER, F3, H, P, R,
                 TAB, BACKSPACE, DELETE, HOME, END, C, V, X };

}  // namespace solvane

// The keys that steer a run: A or Left, D or Right, W, Up or Space to jump, S or Down to roll.
#pragma once

#include <optional>

#include "domain/runner.h"
#include "platform/input/keys.h"

namespace solvane {

inline std::optional<Command> run_command_for(Key key) {
    switch (key) {
        case Key::LEFT:
        case Key::A: return Command::LEFT;
        case Key::RIGHT:
        case Key::D: return Command::RIGHT;
        case Key::UP:
        case Key::W:
        case Key::SPACE: return Command::JUMP;
        case Key::DOWN:
        case Key::S: return Command::SLIDE;
        default: return std::nullopt;
    }
}

}  // namespace solvane

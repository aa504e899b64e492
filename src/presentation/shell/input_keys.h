// What a key press means to the game once no focused control has taken it: steering during a
// run, Enter to play, Escape to go back. Held keys do not repeat, so one press is one command.
#pragma once

#include <optional>
#include <string_view>

#include "domain/runner.h"
#include "platform/input/keys.h"
#include "platform/window/window.h"
#include "presentation/shell/run_keys.h"
#include "presentation/shell/screen_id.h"

namespace solvane {

struct KeyOutcome {
    enum class Kind { NOTHING, COMMAND, ACTION, BACK };
    Kind kind = Kind::NOTHING;
    Command command = Command::JUMP;  // for COMMAND
    std::string_view action;          // for ACTION
};

// The outcome of a key event on `screen`; `run_saved` tells whether the finished run is saved.
KeyOutcome key_outcome(const AppEvent& event, ScreenId screen, bool run_saved);

}  // namespace solvane

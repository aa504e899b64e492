#include "presentation/shell/input_keys.h"

namespace solvane {

KeyOutcome key_outcome(const AppEvent& event, ScreenId screen, bool run_saved) {
    KeyOutcome outcome;
    if (event.type != AppEvent::Type::KEY_DOWN || event.repeat) return outcome;
    if (const auto command = run_command_for(event.key)) {
        outcome.kind = KeyOutcome::Kind::COMMAND;
        outcome.command = *command;
    } else if (event.key == Key::ESCAPE) {
        outcome.kind = KeyOutcome::Kind::BACK;
    } else if (event.key == Key::ENTER && (screen == ScreenId::HOME || (screen == ScreenId::RESULTS && run_saved))) {
        // An unsaved result waits for its save to be retried or given up, never for a new run.
        outcome.kind = KeyOutcome::Kind::ACTION;
        outcome.action = "play";
    }
    return outcome;
}

}  // namespace solvane

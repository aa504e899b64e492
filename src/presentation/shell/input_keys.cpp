#include "presentation/shell/input_keys.h"

namespace solvane {

std::optional<Command> steering_command(Key key) {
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

KeyOutcome key_outcome(const AppEvent& event, std::string_view screen, bool run_saved) {
    KeyOutcome outcome;
    if (event.type != AppEvent::Type::KEY_DOWN || event.repeat) return outcome;
    if (const auto command = steering_command(event.key)) {
        outcome.kind = KeyOutcome::Kind::COMMAND;
        outcome.command = *command;
    } else if (event.key == Key::ESCAPE) {
        outcome.kind = KeyOutcome::Kind::BACK;
    } else if (event.key == Key::ENTER && (screen == "home" || (screen == "results" && run_saved))) {
        // An unsaved result waits for its save to be retried or given up, never for a new run.
        outcome.kind = KeyOutcome::Kind::ACTION;
        outcome.action = "play";
    }
    return outcome;
}

}  // namespace solvane

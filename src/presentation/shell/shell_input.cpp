// The shell's input: the app's comings and goings first, then the interface (a control that takes
// an event keeps it), then touches and keys become the runner's commands, the menu's drags and
// swipes, Enter's play and the back step.
#include "presentation/shell/input_back.h"
#include "presentation/shell/input_keys.h"
#include "presentation/shell/tovrin_shell.h"

namespace solvane {

void TovrinShell::handle(const AppEvent& event) {
    switch (presence_.handle(event)) {
        case AppPresence::Change::LEFT:
            save_pending();  // a slider still moving when the app goes away is kept
            if (sfx_) sfx_->app_suspended();
            if (session_->state() == State::RUNNING) action("pause");
            return;
        case AppPresence::Change::RETURNED:
            if (sfx_) sfx_->app_resumed();
            return;
        case AppPresence::Change::NONE: break;
    }
    switch (event.type) {
        case AppEvent::Type::QUIT: quit_ = true; return;
        case AppEvent::Type::BACK: back(); return;  // the system's back request, before any control
        default: break;
    }
    note_pointer(event);
    if (hud.handle(event)) return;
    switch (event.type) {
        case AppEvent::Type::POINTER_DOWN:
        case AppEvent::Type::POINTER_MOVE:
        case AppEvent::Type::POINTER_UP: handle_pointer(event); break;
        case AppEvent::Type::KEY_DOWN: handle_key(event); break;
        default: break;
    }
}

void TovrinShell::handle_pointer(const AppEvent& event) {
    const State state = session_->state();
    if (state == State::HOME) {
        const ScreenId shown = screen();
        if (shown != ScreenId::HOME && shown != ScreenId::HEROES && shown != ScreenId::SHOP) return;
        const MenuGesture::Outcome outcome = menu_gesture_.handle(event, shown, hud.controls_top());
        if (outcome.drag != glm::vec2(0.0f)) world_.street.drag_view(outcome.drag);
        if (!outcome.action.empty()) action(std::string(outcome.action));
        return;
    }
    if (state != State::RUNNING) return;
    if (const auto input = run_gesture_.handle(event, viewport_width_, hud.pause_box())) command(*input);
}

void TovrinShell::handle_key(const AppEvent& event) {
    if (event.repeat) return;
    if (event.key == Key::H) {  // the hitbox view, for anyone checking a run
        diagnostic_on_ = !diagnostic_on_;
        return;
    }
    const KeyOutcome outcome = key_outcome(event, screen(), session_->saved());
    switch (outcome.kind) {
        case KeyOutcome::Kind::COMMAND: command(outcome.command); break;
        case KeyOutcome::Kind::ACTION: action(std::string(outcome.action)); break;
        case KeyOutcome::Kind::BACK: back(); break;
        case KeyOutcome::Kind::NOTHING: break;
    }
}

void TovrinShell::back() {
    const BackStep step = back_step(screen(), changing_account_, session_->saved());
    // Back is the screen's own Back button where it shows one, so it sounds as a tap on it would.
    if (step.kind == BackStep::Kind::ACTION && !hud.press_shown(step.action)) action(std::string(step.action));
    else if (step.kind == BackStep::Kind::HOME) show_home();
}

std::optional<glm::vec2> TovrinShell::control_centre(std::string_view target, bool by_text) {
    return hud.control_centre(target, by_text);
}

}  // namespace solvane

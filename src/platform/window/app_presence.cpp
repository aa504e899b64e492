#include "platform/window/app_presence.h"

namespace solvane {

AppPresence::Change AppPresence::handle(const AppEvent& event) {
    const bool was_away = away();
    switch (event.type) {
        case AppEvent::Type::BACKGROUND: background_ = true; break;
        case AppEvent::Type::FOREGROUND: background_ = false; break;
        case AppEvent::Type::FOCUS_LOST: unfocused_ = true; break;
        case AppEvent::Type::FOCUS_GAINED:
            // Only a window on screen gains focus: some window managers restore without saying so.
            background_ = unfocused_ = false;
            break;
        default: return Change::NONE;
    }
    if (away() == was_away) return Change::NONE;
    return away() ? Change::LEFT : Change::RETURNED;
}

}  // namespace solvane

/*
 * Turns the pointer events of a run into commands. A lone finger that lands outside the pause
 * button starts a gesture, and its moves are measured from that starting point until they make a
 * swipe; lifting it gives a last swipe or a tap. `active_finger_` names the finger that can still
 * act, while `fingers_` holds all that are down.
 */
#include "presentation/shell/gesture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace solvane {

// At width 1000 the reach is 66 pixels: (70, 50) is RIGHT, since 70 is at least 1.18 * 50 = 59,
// but (70, 65) is too diagonal and gives nothing.
std::optional<Command> swipe_command(glm::vec2 delta, float width) {
    const float reach = RunGesture::SWIPE_FRACTION * width;
    const float across = std::abs(delta.x), along = std::abs(delta.y);
    if (across >= reach && across >= RunGesture::SWIPE_DOMINANCE * along)
        return delta.x > 0.0f ? Command::RIGHT : Command::LEFT;
    if (along >= reach && along >= RunGesture::SWIPE_DOMINANCE * across)
        return delta.y > 0.0f ? Command::SLIDE : Command::JUMP;
    return std::nullopt;
}

std::optional<Command> RunGesture::handle(const AppEvent& event, float width, const ScreenBox& pause_button) {
    const glm::vec2 at{event.x, event.y};
    switch (event.type) {
        case AppEvent::Type::POINTER_MOVE: {
            if (event.pointer != active_finger_) return std::nullopt;
            const auto command = swipe_command(at - gesture_start_, width);
            if (command) active_finger_ = NO_FINGER;  // one swipe per touch
            return command;
        }
        case AppEvent::Type::POINTER_DOWN:
            if (std::find(fingers_.begin(), fingers_.end(), event.pointer) == fingers_.end())
                fingers_.push_back(event.pointer);
            // A second finger ends the first one's gesture, and lifting it does not bring that
            // gesture back.
            if (fingers_.size() == 1 && !pause_button.contains(at)) {
                active_finger_ = event.pointer;
                gesture_start_ = at;
                gesture_started_at_ = event.time_ms;
            } else {
                active_finger_ = NO_FINGER;
            }
            return std::nullopt;
        case AppEvent::Type::POINTER_UP: {
            // Done before the active finger is checked, so a finger that has already swiped is
            // forgotten too.
            fingers_.erase(std::remove(fingers_.begin(), fingers_.end(), event.pointer), fingers_.end());
            if (event.pointer != active_finger_) return std::nullopt;
            active_finger_ = NO_FINGER;
            if (event.cancelled || pause_button.contains(at)) return std::nullopt;
            const glm::vec2 moved = at - gesture_start_;
            if (const auto command = swipe_command(moved, width)) return command;
            if (glm::length(moved) < TAP_FRACTION * width && event.time_ms - gesture_started_at_ <= TAP_MS)
                return Command::JUMP;
            return std::nullopt;
        }
        default: return std::nullopt;
    }
}

void RunGesture::reset_touch() {
    fingers_.clear();
    active_finger_ = NO_FINGER;
}

}  // namespace solvane

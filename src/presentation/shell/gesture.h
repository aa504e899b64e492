// Touch steering during a run. A swipe acts as soon as it crosses its threshold, a short quick
// touch jumps, a second finger cancels both, and a finger that lands on the pause button is left
// to the button. Thresholds follow the viewport's width, so every screen asks the same thumb travel.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "domain/runner.h"
#include "platform/window/window.h"

namespace solvane {

// A box on the screen in pixels from its top-left corner; the empty box holds no point.
struct ScreenBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

// The command of a movement on a viewport `width` pixels wide, if the movement is a swipe.
// Both axes measure against the width, so a vertical swipe is as long on a tall phone as on a wide one.
std::optional<Command> swipe_command(glm::vec2 delta, float width);

class RunGesture {
public:
    static constexpr float SWIPE_FRACTION = 0.066f;   // of the width, along the swipe
    static constexpr float SWIPE_DOMINANCE = 1.18f;   // times the movement across it
    static constexpr float TAP_FRACTION = 0.042f;     // of the width, the most a tap may wander
    static constexpr std::int64_t TAP_MS = 280;
    static constexpr long long NO_FINGER = -1;

    // One pointer event of a run (the mouse's left button counts as a finger); the command it gives.
    std::optional<Command> handle(const AppEvent& event, float width, const ScreenBox& pause_button);
    // Forgets every finger, so nothing pressed before a run or a pause acts after it.
    void reset_touch();

    const std::vector<long long>& fingers() const { return fingers_; }
    long long active_finger() const { return active_finger_; }

private:
    std::vector<long long> fingers_;
    long long active_finger_ = NO_FINGER;
    glm::vec2 gesture_start_{0.0f};
    std::int64_t gesture_started_at_ = 0;
};

}  // namespace solvane

// How the hero figure moves in one frame, worked out from the runner alone: where the rig
// stands and how it banks, falls or blinks, which clip a character shows and at what point,
// how the guardian's joints swing, and what the power-up gear does. Plain numbers, so every
// rule can be checked without drawing anything.
#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

#include "domain/runner.h"

namespace solvane {

// What a character should play: the portrait still, a looping clip advanced by dt at a rate,
// a still frame at a fraction of a clip, or the running clip at the runner's speed.
struct TovrinClipRequest {
    enum class Mode { PORTRAIT, ADVANCE, STILL, RACE };
    Mode mode = Mode::PORTRAIT;
    std::string name;
    double rate = 1.0;
    double fraction = 0.0;
    double speed = 0.0;  // RACE: metres a second
};

struct TovrinGuardianPose {
    double body_pitch = 0.0;
    double body_height = 0.82;
    double head_yaw = 0.0;
    std::array<double, 2> leg_pitch{};  // index 0 is the figure's side s = −1
    std::array<double, 2> arm_pitch{};
    std::array<double, 2> arm_roll{};
};

struct TovrinHeroFrame {
    glm::vec3 position{0.0f};  // the rig's place: x with the runner, y its height
    glm::vec3 rotation{0.0f};  // pitch, yaw, roll; yaw outermost
    bool visible = true;
    TovrinClipRequest clip;  // characters
    TovrinGuardianPose guardian;
    bool jet = false;
    double plume_stretch = 1.0;
    bool spring_ring = false;
};

class TovrinHeroMotion {
public:
    static constexpr double LEAN_LIMIT = 0.34;
    static constexpr double LEAN_RATE = 5.0;
    static constexpr double BLINK_RATE = 18.0;
    static constexpr double CRASH_PITCH = 1.36, CRASH_ROLL = -0.19, CRASH_LIFT = 0.13;
    static constexpr double STRIDE_RATE = 11.0;
    static constexpr double SOMERSAULT_PIVOT = 0.6;

    double stride = 0.0;       // running blend 0..1 (guardian)
    double lean = 0.0;         // sideways lean, radians
    double crash_clock = 0.0;  // seconds since the crash began

    void reset() { stride = lean = crash_clock = 0.0; }
    // One frame; model may be null. `guardian` asks for the procedural joints instead of a clip.
    TovrinHeroFrame step(const TovrinRunner* model, double time, double dt, bool running, bool idle, bool guardian);

    // The power-up gear alone (`show_power` of the rig).
    static void power_gear(bool active, const TovrinRunner* model, double time, TovrinHeroFrame& frame);
};

}  // namespace solvane

// The camera of a run: behind and above the runner, following its lane, and in a Sky Jet
// flight higher and further back, looking down on the road. The street and the hitbox view
// both follow it.
#pragma once

#include <glm/vec3.hpp>

#include "domain/runner.h"
#include "platform/gfx/camera.h"

namespace solvane {

struct RunCamera {
    static constexpr float SIDE_FOLLOW = 0.52f;  // of the runner's x
    static constexpr float LOOK_LEAD = 0.12f;    // on the ground the look leads a lane change by this much of x
    static constexpr float EYE_HEIGHT = 4.75f, FLIGHT_EYE_HEIGHT = 8.0f;
    static constexpr float EYE_BEHIND = 7.55f, FLIGHT_EYE_BEHIND = 16.0f;
    static constexpr float LOOK_HEIGHT = 0.36f, FLIGHT_LOOK_HEIGHT = -9.0f;
    static constexpr float LOOK_AHEAD = -5.6f, FLIGHT_LOOK_AHEAD = -19.0f;
    static constexpr double SWAY = 0.025, SWAY_RATE = 13.0;  // the running bob, unless the camera is steady
    static constexpr double FOLLOW_RATE = 10.0;              // per second; twice as fast in full flight
    static constexpr double FULL_FLIGHT_HEIGHT = 0.75 * TovrinRunner::JET_HEIGHT;

    // Moves the camera and its target toward their place for the runner; a `dt` of a tenth of a
    // second or more puts them there. `flight_y` remembers the height the camera last rose to.
    static void follow(Camera& camera, glm::vec3& target, double& flight_y, const TovrinRunner& model, double dt,
                       bool steady);
};

}  // namespace solvane

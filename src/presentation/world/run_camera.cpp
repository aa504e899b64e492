/*
 * Eases a run's camera and its look target toward a spot set by the runner's x and, in jet flight,
 * its height. Height moves both at once, the rest is blended in by elapsed time, and camera,
 * target and flight_y stay with the caller between frames.
 */
#include "presentation/world/run_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "domain/maths.h"

namespace solvane {

void RunCamera::follow(Camera& camera, glm::vec3& target, double& flight_y, const TovrinRunner& model, double dt,
                       bool steady) {
    const double cx = SIDE_FOLLOW * model.x;
    // An ordinary jump leaves h at 0, so the view does not bounce with it.
    const double h = model.power_active(TovrinEncounter::Kind::JETPACK) ? model.y : 0.0;
    const float flight = float(smoothstep(0.0, FULL_FLIGHT_HEIGHT, h));
    const double sway = steady ? 0.0 : SWAY * std::sin(SWAY_RATE * model.time);
    const double blend = std::min(dt * (FOLLOW_RATE + FOLLOW_RATE * flight), 1.0);

    // The jet's climb moves the camera at once, so a rising runner never leaves the frame.
    const float climb = float(h - flight_y);
    camera.position.y += climb;
    target.y += climb;
    flight_y = h;

    const glm::vec3 eye{float(cx), float(h) + mix(float(EYE_HEIGHT + sway), FLIGHT_EYE_HEIGHT, flight),
                        mix(EYE_BEHIND, FLIGHT_EYE_BEHIND, flight)};
    const glm::vec3 look{float(cx + LOOK_LEAD * model.x * (1.0 - flight)),
                         float(h) + mix(LOOK_HEIGHT, FLIGHT_LOOK_HEIGHT, flight), mix(LOOK_AHEAD, FLIGHT_LOOK_AHEAD, flight)};
    camera.position += (eye - camera.position) * float(blend);
    target += (look - target) * float(blend);
    // Skipped when the two points nearly coincide, since look_at needs a direction.
    if (glm::length(camera.position - target) > 0.1f) camera.look_at(target);
}

}  // namespace solvane

/*
 * Turns the runner's state into one frame of movement for the hero. step() first places, banks,
 * tilts and blinks the rig, then asks power_gear() for the jet and spring, and last picks either a
 * clip request or the guardian's joint angles. Lean, stride and the crash clock carry over between
 * calls and advance by dt, so step() should run once a frame; reset() clears them.
 */
#include "presentation/world/hero_motion.h"

#include <algorithm>
#include <cmath>

#include "domain/geometry.h"
#include "platform/gfx/node.h"

namespace solvane {
namespace {



double toward(double value, double target, double step) {
    return value + std::clamp(target - value, -step, step);
}

}  // namespace

void TovrinHeroMotion::power_gear(bool active, const TovrinRunner* model, double time, TovrinHeroFrame& frame) {
    using Kind = TovrinEncounter::Kind;
    frame.jet = active && model && model->power_active(Kind::JETPACK);
    frame.spring_ring = active && model && model->power_active(Kind::BOUNCE);
    if (frame.jet) {
        // Distance covered since the jetpack was full. The plume starts near 1.9 times its length,
        // settles to about 1.0 after 13 metres, and flickers by 0.08 either way.
        const double flown = TovrinRunner::power_meters(Kind::JETPACK) - model->power_remaining();
        frame.plume_stretch = 1.0 + 0.9 * (1.0 - smoothstep(0.0, 13.0, flown)) + 0.08 * std::sin(12.0 * time);
    }
}

TovrinHeroFrame TovrinHeroMotion::step(const TovrinRunner* model, double time, double dt, bool running, bool idle,
                                       bool guardian) {
    using Kind = TovrinEncounter::Kind;
    // False for a null model, so the tests below check it before they read the model.
    const bool active = model && !idle;
    const bool crash = active && model->crash != 0;
    const bool flying = active && model->power_active(Kind::JETPACK);
    const bool jumping = active && (flying || model->jump_time > 0.0);
    const bool sliding = active && model->slide_time > 0.0;
    const double q = sliding ? std::clamp(1.0 - model->slide_time / TovrinRunner::SLIDE_TIME, 0.0, 1.0) : 0.0;

    TovrinHeroFrame f;
    f.position.x = active ? float(model->x) : 0.0f;
    // The lean follows the distance still to go to the lane's centre and reaches its limit at
    // about 1.55 units, since 0.22 * 1.55 is 0.34.
    const double target = active ? std::clamp(0.22 * (model->lane * TovrinEncounter::WIDTH - model->x), -LEAN_LIMIT, LEAN_LIMIT) : 0.0;
    lean = toward(lean, target, LEAN_RATE * dt);

    f.position.y = active ? float(model->y) : 0.0f;
    if (crash) {
        crash_clock += dt;
        const double tilt = smoothstep(0.05, 0.53, crash_clock);
        f.rotation = glm::vec3(float(CRASH_PITCH * tilt), 0.0f, float(CRASH_ROLL * tilt));
        f.position.y += float(CRASH_LIFT * tilt);
    } else {
        crash_clock = 0.0;
        f.rotation = glm::vec3(0.0f, float(-0.54 * lean), float(-lean));
    }
    // The sine is below -0.45 for about a third of each cycle, so a protected runner is hidden for
    // that part, nearly three times a second.
    f.visible = !(active && !crash && model->protection > 0.0 && std::sin(BLINK_RATE * time) <= -0.45);
    power_gear(active && running && !crash, model, time, f);

    if (!guardian) {
        TovrinClipRequest& c = f.clip;
        if (idle) {
            c.mode = TovrinClipRequest::Mode::PORTRAIT;
        } else if (crash || !running) {
            c = {TovrinClipRequest::Mode::ADVANCE, "Idle", 1.0, 0.0, 0.0};
        } else if (sliding) {
            c = {TovrinClipRequest::Mode::STILL, "Roll", 1.0, std::max(0.001, q), 0.0};
        } else if (flying) {
            // Flying also counts as jumping, so this test must come before the jump branches;
            // otherwise a flight with jump_time at 0 would show the take-off.
            c = {TovrinClipRequest::Mode::STILL, "Jump", 1.0, 0.44, 0.0};
        } else if (jumping && model->jump_time < 0.115) {
            // Take-off runs the fraction from 0.47 to 0.75 over 0.115 seconds; halfway, at 0.0575,
            // it is 0.61.
            c = {TovrinClipRequest::Mode::STILL, "Jump_Start", 1.0, 0.47 + 0.28 * model->jump_time / 0.115, 0.0};
        } else if (jumping) {
            c = {TovrinClipRequest::Mode::ADVANCE, "Jump", 0.62, 0.0, 0.0};
        } else if (active && model->landing_time > 0.095) {
            c = {TovrinClipRequest::Mode::STILL, "Jump_Land", 1.0, std::max(0.005, 3.4 * (0.18 - model->landing_time)), 0.0};
        } else {
            c = {TovrinClipRequest::Mode::RACE, "Race", 1.0, 0.0, active ? model->speed : 0.0};
        }
        return f;
    }

    // The guardian: a procedural gait, a crouch through the roll and a somersault.
    stride = toward(stride, running ? 1.0 : 0.0, STRIDE_RATE * dt);
    const double gait = time * (active ? 11.0 + 0.22 * model->speed : 0.0);
    // The crouch grows over the first 15% of the slide, holds, and fades over the last 17%; it is
    // 0 when not sliding.
    const double c = smoothstep(0.0, 0.15, q) * (1.0 - smoothstep(0.83, 1.0, q));
    TovrinGuardianPose& g = f.guardian;
    g.body_pitch = -0.12 * stride - 0.82 * c;
    g.body_height = 0.82 + 0.04 * std::abs(std::sin(gait)) * stride * (1.0 - c) - 0.34 * c;
    g.head_yaw = idle ? 0.16 * std::sin(1.7 * time) : 0.31 * lean;
    for (int k = 0; k < 2; ++k) {
        const double cycle = std::sin(gait + k * PI);
        g.leg_pitch[std::size_t(k)] = jumping ? -0.54 - 0.4 * k : mix(0.64 * cycle * stride, -0.38 + 0.5 * k, c);
        g.arm_pitch[std::size_t(k)] = jumping ? -0.72 : mix(-0.72 * cycle * stride, -0.48, c);
        g.arm_roll[std::size_t(k)] = (2 * k - 1) * 0.15;
    }
    if (sliding && !crash) {
        g.body_height -= 0.12 * c;
        f.rotation.x = float(-2.0 * PI * smoothstep(0.12, 0.87, q));
        // Turn about the pivot: move the rig so that the pivot stays where it was.
        const glm::vec3 pivot(0.0f, float(SOMERSAULT_PIVOT), 0.0f);
        // With no lean, half a turn carries the pivot from y = 0.6 to -0.6, so the rig is raised
        // by 1.2.
        const glm::vec3 turned = glm::vec3(rotation_matrix(f.rotation, EulerOrder::YXZ) * glm::vec4(pivot, 1.0f));
        f.position += pivot - turned;
    }
    return f;
}

}  // namespace solvane

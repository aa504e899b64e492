/*
 * Turns a time in seconds into a turn for each bone and an offset for the pelvis. Small setters
 * for arms, legs, hands and spine fill a Pose, shared bases such as stand and gait combine them,
 * and each clip's function layers its own movement on top. The limb and hand setters replace what
 * was there while lean adds to it, so the order of calls inside a clip decides the result. The
 * clip table holds pointers to these functions, and key_times and key_pose sample them.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "look.h"

namespace character_gen {
namespace {

constexpr float PI = glm::pi<float>();
constexpr float TAU = glm::two_pi<float>();

// Eases from 0 at a to 1 at b and holds those values outside the range; a and b must differ. A
// quarter of the way gives 0.25 * 0.25 * 2.5 = 0.156.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float mixf(float a, float b, float t) { return a + (b - a) * t; }

// Side 0 is the figure's left (+x), 1 its right. Roll and yaw mirror between the sides.
float mirror(int side) { return side == 0 ? 1.0f : -1.0f; }

// Forward swing of a limb that hangs or points down is a turn about -x.
void arm(Pose& p, int side, float forward, float out, float elbow, float twist = 0.0f) {
    // The right arm's bones follow the left's in the same order in Bone, so one shift of 4 serves
    // the whole arm.
    const int o = side == 0 ? 0 : CLAVICLE_R - CLAVICLE_L;
    p.turn[UPPERARM_L + o] = {-forward, twist * mirror(side), out * mirror(side)};
    p.turn[LOWERARM_L + o] = {-elbow, 0.0f, 0.0f};
}
// The knee takes a positive turn and the elbow a negative one, so the calf folds backwards and the
// forearm forwards.
void leg(Pose& p, int side, float forward, float knee, float foot, float out = 0.0f) {
    const int o = side == 0 ? 0 : THIGH_R - THIGH_L;
    p.turn[THIGH_L + o] = {-forward, 0.0f, out * mirror(side)};
    p.turn[CALF_L + o] = {knee, 0.0f, 0.0f};
    p.turn[FOOT_L + o] = {foot, 0.0f, 0.0f};
}
void hand(Pose& p, int side, const glm::vec3& turn) {
    p.turn[side == 0 ? HAND_L : HAND_R] = {turn.x, turn.y * mirror(side), turn.z * mirror(side)};
}
// Each set of shares adds up to 1, so a forward of 0.1 becomes 0.035 + 0.035 + 0.03 along the
// spine. Adding rather than assigning lets a clip lean further on top of stand or crouch.
void lean(Pose& p, float forward, float twist = 0.0f, float tilt = 0.0f) {
    p.turn[SPINE_01] += glm::vec3(forward * 0.35f, twist * 0.3f, tilt * 0.4f);
    p.turn[SPINE_02] += glm::vec3(forward * 0.35f, twist * 0.3f, tilt * 0.3f);
    p.turn[SPINE_03] += glm::vec3(forward * 0.3f, twist * 0.4f, tilt * 0.3f);
}

// A relaxed standing pose, the base of the idles.
Pose stand(float breath) {
    Pose p;
    arm(p, 0, 0.04f, 0.02f, 0.22f);
    arm(p, 1, 0.04f, 0.02f, 0.22f);
    leg(p, 0, 0.02f, 0.04f, -0.02f, 0.025f);
    leg(p, 1, 0.02f, 0.04f, -0.02f, 0.025f);
    lean(p, 0.02f + 0.015f * breath);
    p.turn[NECK].x = -0.03f;
    p.turn[CLAVICLE_L].z = 0.02f * breath;
    p.turn[CLAVICLE_R].z = -0.02f * breath;
    p.lift.y = -0.004f * breath;
    return p;
}

struct Gait {
    float hip_swing, knee_lift, arm_swing, body_lean, bob, elbow;
};

// One gait cycle at phase `cycle` (0..1): the left leg swings forward in the first half.
Pose gait(float cycle, const Gait& g) {
    Pose p;
    const float phase = TAU * cycle;
    for (int side = 0; side < 2; ++side) {
        const float a = phase + (side == 0 ? 0.0f : PI);
        const float swing = std::sin(a);
        // The knee folds most as the thigh comes through, least while the foot pushes off.
        const float fold = std::pow(0.5f + 0.5f * std::cos(a + 0.65f), 1.6f);
        // fold stays within 0..1, so its fractional power is defined and the knee runs from 0.18
        // to 0.18 + knee_lift.
        const float knee = 0.18f + g.knee_lift * fold;
        const float foot = -0.15f + 0.55f * std::pow(0.5f + 0.5f * std::cos(a + 2.1f), 2.0f);
        leg(p, side, g.hip_swing * swing + 0.08f, knee, foot);
        const float arm_forward = -g.arm_swing * swing;
        arm(p, side, arm_forward + 0.1f, 0.1f, g.elbow + 0.35f * std::max(0.0f, arm_forward), 0.0f);
    }
    // Pelvis and chest twist against each other: with the left leg forward, the pelvis brings the
    // left hip forward and lean brings the right shoulder forward, along with the right arm.
    p.turn[PELVIS] = {0.04f, -0.14f * std::sin(phase), 0.03f * std::cos(phase)};
    lean(p, g.body_lean, 0.3f * std::sin(phase));
    p.turn[NECK] = {-0.6f * g.body_lean, -0.08f * std::sin(phase), 0.0f};
    p.turn[HEAD] = {-0.1f * g.body_lean, 0.0f, 0.0f};
    // Doubling the phase gives one rise per step. The height runs from -2.6 to -0.6 times bob, so
    // a positive bob keeps the pelvis below its rest place.
    p.lift = {0.012f * std::sin(phase), -g.bob * std::cos(2.0f * phase) - g.bob - 0.6f * g.bob, 0.0f};
    return p;
}

constexpr Gait RACE_GAIT{RUN_HIP_SWING, RUN_KNEE_LIFT, RUN_ARM_SWING, RUN_LEAN, RUN_BOB, 1.35f};
constexpr Gait SPRINT_GAIT{RUN_HIP_SWING * 1.1f, RUN_KNEE_LIFT * 1.08f, RUN_ARM_SWING * 1.1f, RUN_LEAN * 1.3f,
                           RUN_BOB * 1.1f, 1.4f};
constexpr Gait WALK_GAIT{0.36f, 0.62f, 0.3f, 0.04f, 0.012f, 0.3f};

Pose race(float t) { return gait(t / RACE_CYCLE, RACE_GAIT); }
Pose sprint(float t) { return gait(t / SPRINT_CYCLE, SPRINT_GAIT); }
Pose walk(float t) {
    Pose p = gait(t / WALK_CYCLE, WALK_GAIT);
    // Cancels gait's constant drop of 0.6 * bob and adds a little: with a bob of 0.012 the height
    // runs from -0.02 to 0.004.
    p.lift.y += 0.6f * WALK_GAIT.bob + 0.004f;
    return p;
}

Pose idle(float t) {
    // Two breaths to one weight shift: whole numbers of waves per clip make its end meet its
    // start.
    const float breath = std::sin(TAU * t / IDLE_LENGTH * 2.0f);
    Pose p = stand(breath);
    // A slow weight shift and a glance about.
    const float shift = std::sin(TAU * t / IDLE_LENGTH);
    p.turn[PELVIS].z = 0.03f * shift;
    p.lift.x = 0.012f * shift;
    // Replaces the legs set by stand. At shift = 1 the pelvis has moved to the figure's left and
    // the right knee bends to 0.12 while the left stays at 0.04; at -1 the sides swap.
    leg(p, 0, 0.02f, 0.04f + 0.08f * std::max(0.0f, -shift), -0.02f, 0.025f - 0.03f * shift);
    leg(p, 1, 0.02f, 0.04f + 0.08f * std::max(0.0f, shift), -0.02f, 0.025f + 0.03f * shift);
    p.turn[SPINE_03].z -= 0.025f * shift;
    p.turn[HEAD].y = 0.12f * std::sin(TAU * t / IDLE_LENGTH + 0.8f);
    p.turn[HEAD].z = -0.03f * shift;
    return p;
}

Pose talk(float t) {
    const float u = t / TALK_LENGTH;
    Pose p = stand(std::sin(TAU * u * 3.0f));
    // Hands explain, the head nods along.
    const float beat = std::sin(TAU * u * 4.0f);
    const float gesture = 0.5f + 0.5f * std::sin(TAU * u * 2.0f);
    arm(p, 1, 0.35f + 0.25f * gesture, 0.12f, 1.1f + 0.35f * beat, 0.3f);
    hand(p, 1, {0.0f, 0.0f, -0.2f * gesture});
    arm(p, 0, 0.1f + 0.3f * (1.0f - gesture), 0.08f, 0.5f + 0.5f * (1.0f - gesture), 0.2f);
    p.turn[NECK].x = 0.05f * std::sin(TAU * u * 8.0f);
    p.turn[HEAD].y = 0.15f * std::sin(TAU * u);
    p.turn[HEAD].z = 0.05f * std::sin(TAU * u * 2.0f + 1.0f);
    lean(p, 0.0f, 0.12f * std::sin(TAU * u));
    return p;
}

// A crouch for take-off and landing: depth 0..1.
void crouch(Pose& p, float depth) {
    // The leg turns and the pelvis drop share one depth to keep the feet near the ground. The lift
    // is overwritten here, so extra height has to be added after the call.
    leg(p, 0, 0.9f * depth, 1.7f * depth, -0.8f * depth + 0.05f, 0.03f);
    leg(p, 1, 0.9f * depth, 1.7f * depth, -0.8f * depth + 0.05f, 0.03f);
    lean(p, 0.55f * depth);
    p.turn[NECK].x = -0.4f * depth;
    p.lift.y = -0.23f * depth;
    p.lift.z = -0.06f * depth;
}

// Airborne: knees drawn up, arms out for balance. `tuck` 0..1.
Pose airborne(float tuck, float flail) {
    Pose p;
    leg(p, 0, 0.95f * tuck + 0.25f * flail, 1.5f * tuck + 0.3f, 0.3f, 0.06f);
    leg(p, 1, 0.45f * tuck - 0.25f * flail, 1.2f * tuck + 0.7f, 0.35f, 0.06f);
    arm(p, 0, 0.5f - 0.3f * flail, 0.55f, 0.75f);
    arm(p, 1, 0.3f + 0.3f * flail, 0.55f, 0.75f);
    lean(p, 0.12f);
    p.turn[NECK].x = -0.1f;
    return p;
}

Pose jump(float t) {
    const float a = TAU * t / JUMP_LENGTH;
    return airborne(0.8f + 0.15f * std::sin(a), std::sin(a));
}

Pose jump_start(float t) {
    const float u = t / JUMP_START_LENGTH;
    // Gather (to 0.47), push off (to 0.75), draw the knees up (to 1).
    Pose p;
    if (u < 0.47f) {
        const float d = smoothstep(0.0f, 0.47f, u);
        crouch(p, 0.75f * d);
        arm(p, 0, -0.7f * d, 0.12f, 0.4f + 0.5f * d);
        arm(p, 1, -0.7f * d, 0.12f, 0.4f + 0.5f * d);
    } else if (u < 0.75f) {
        const float e = smoothstep(0.47f, 0.75f, u);
        crouch(p, 0.75f * (1.0f - e));
        // Comes after crouch to replace its legs but keep its lean and lift. The first values
        // continue the gather, where depth 0.75 gives 0.9 * 0.75 = 0.675, 1.7 * 0.75 = 1.275 and
        // -0.8 * 0.75 + 0.05 = -0.55.
        leg(p, 0, mixf(0.67f, 0.9f, e), mixf(1.27f, 1.3f, e), mixf(-0.55f, 0.35f, e), 0.03f);
        leg(p, 1, mixf(0.67f, -0.15f, e), mixf(1.27f, 0.2f, e), mixf(-0.55f, 0.6f, e), 0.03f);
        arm(p, 0, mixf(-0.7f, 1.3f, e), 0.15f, mixf(0.9f, 1.2f, e));
        arm(p, 1, mixf(-0.7f, -0.4f, e), 0.2f, mixf(0.9f, 1.0f, e));
        p.lift.y += 0.04f * e;
    } else {
        const float f = smoothstep(0.75f, 1.0f, u);
        // The same pose as jump(0), so Jump can follow without a jerk.
        const Pose air = airborne(0.8f, 0.0f);
        // Repeats the final values of the push-off, lift included; change both together or the
        // figure snaps at 0.75.
        Pose from;
        leg(from, 0, 0.9f, 1.3f, 0.35f, 0.03f);
        leg(from, 1, -0.15f, 0.2f, 0.6f, 0.03f);
        arm(from, 0, 1.3f, 0.15f, 1.2f);
        arm(from, 1, -0.4f, 0.2f, 1.0f);
        from.lift.y = 0.04f;
        for (int b = 0; b < BONE_COUNT; ++b) p.turn[std::size_t(b)] = glm::mix(from.turn[std::size_t(b)], air.turn[std::size_t(b)], f);
        p.lift = glm::mix(from.lift, air.lift, f);
    }
    return p;
}

Pose jump_land(float t) {
    const float u = t / JUMP_LAND_LENGTH;
    // Touch down, absorb (deepest at 0.18), rise back into the run.
    const float absorb = smoothstep(0.0f, 0.18f, u) * (1.0f - smoothstep(0.18f, 0.6f, u));
    // A quarter into the race cycle the left thigh is furthest forward; the landing ends on
    // exactly this pose.
    const Pose run = race(RACE_CYCLE * 0.25f);
    Pose p;
    // Depth is 0.15 at touch-down, 0.6 at u = 0.18 and back to 0 by u = 0.6.
    crouch(p, 0.6f * absorb + 0.15f * (1.0f - smoothstep(0.0f, 0.1f, u)));
    arm(p, 0, 0.75f * absorb + 0.1f, 0.18f * absorb + 0.08f, 0.9f);
    arm(p, 1, 0.55f * absorb + 0.1f, 0.18f * absorb + 0.08f, 0.9f);
    const float back = smoothstep(0.35f, 1.0f, u);
    for (int b = 0; b < BONE_COUNT; ++b) p.turn[std::size_t(b)] = glm::mix(p.turn[std::size_t(b)], run.turn[std::size_t(b)], back);
    p.lift = glm::mix(p.lift, run.lift, back);
    return p;
}

// A full forward roll in place: crouch, tuck and turn once about a point near the ground, stand.
Pose roll(float t) {
    const float u = t / ROLL_LENGTH;
    const float down = smoothstep(0.0f, 0.14f, u);
    const float up = smoothstep(0.84f, 1.0f, u);
    const float tuck = down * (1.0f - up);
    // The turn starts when the tuck is nearly complete and ends just after the figure begins to
    // open out.
    const float turn = TAU * smoothstep(0.12f, 0.87f, u);
    Pose p;
    leg(p, 0, 2.0f * tuck, 2.3f * tuck, -0.5f * tuck);
    leg(p, 1, 1.9f * tuck, 2.35f * tuck, -0.5f * tuck);
    arm(p, 0, 1.2f * tuck, 0.15f, 1.6f * tuck);
    arm(p, 1, 1.2f * tuck, 0.15f, 1.6f * tuck);
    lean(p, 1.0f * tuck);
    p.turn[NECK].x = 0.5f * tuck;
    p.turn[HEAD].x = 0.2f * tuck;
    // The pelvis swings round the pivot while the whole body turns with it.
    const float hip_height = 0.88f;  // about the pelvis's rest height on both bodies
    // Standing, the pelvis is its full height above the pivot; tucked, it is only 0.08 above and
    // 0.1 behind.
    const glm::vec3 from_pivot{0.0f, mixf(hip_height - ROLL_PIVOT_HEIGHT, 0.08f, tuck), -0.1f * tuck};
    const float c = std::cos(turn), s = std::sin(turn);
    const glm::vec3 turned{0.0f, from_pivot.y * c - from_pivot.z * s, from_pivot.y * s + from_pivot.z * c};
    p.turn[PELVIS].x = turn;
    // Lift is an offset from rest, so the pivot is added and the rest height taken off. Upright
    // and untucked the terms cancel to 0; tucked and half turned, the pelvis is 0.08 below the
    // pivot and 0.1 in front of it.
    p.lift = glm::vec3(0.0f, ROLL_PIVOT_HEIGHT, 0.0f) + turned - glm::vec3(0.0f, hip_height, 0.0f);
    return p;
}

Pose peace_sign(float t) {
    const float u = t / PEACE_LENGTH;
    const float raise = smoothstep(0.05f, 0.3f, u) * (1.0f - smoothstep(0.85f, 1.0f, u));
    Pose p = stand(std::sin(TAU * u));
    // Right hand up beside the face, left hand on the hip, head tilted.
    arm(p, 1, 0.55f * raise + 0.04f, 0.45f * raise, 2.3f * raise + 0.2f, -0.3f * raise);
    hand(p, 1, {-0.2f * raise, 0.3f * raise, 0.2f * raise});
    arm(p, 0, -0.15f * raise, 0.5f * raise, 1.75f * raise + 0.2f, -1.35f * raise);
    p.turn[HEAD].z = -0.14f * raise;
    p.turn[HEAD].y = -0.08f * raise;
    p.turn[PELVIS].z = 0.04f * raise;
    lean(p, 0.0f, 0.1f * raise, -0.06f * raise);
    return p;
}

// Showing off the watch: wrist up, a look at it, a look to the camera and a wink.
Pose showcase(float t) {
    const float u = t / SHOWCASE_LENGTH;
    const float wave = std::sin(TAU * u);
    Pose p = stand(std::sin(TAU * u * 2.0f));
    const float show = 0.6f + 0.4f * (0.5f - 0.5f * std::cos(TAU * u));
    arm(p, 0, 0.9f * show, -0.1f, 1.6f * show, 0.0f);
    hand(p, 0, {0.0f, 0.0f, -0.4f * show});
    arm(p, 1, 0.05f, 0.35f, 1.35f, 0.6f);
    p.turn[HEAD].y = 0.25f * wave;
    p.turn[HEAD].x = 0.08f * std::max(0.0f, wave);
    p.turn[PELVIS].y = -0.08f * wave;
    return p;
}

Pose watch(float t) {
    const float u = t / WATCH_LENGTH;
    // The arm is up by 0.3 of the clip and then held still, since stand(0.0f) does not breathe.
    const float up = smoothstep(0.0f, 0.3f, u);
    Pose p = stand(0.0f);
    arm(p, 0, 0.8f * up, -0.1f * up, 1.75f * up, 0.0f);
    hand(p, 0, {0.0f, 0.0f, -0.4f * up});
    arm(p, 1, 0.45f * up, 0.1f, 1.4f * up, 0.5f * up);
    p.turn[HEAD] = {0.34f * up, 0.3f * up, 0.0f};
    lean(p, 0.08f * up, 0.1f * up);
    return p;
}

Pose cheer(float t, bool record) {
    const float u = t / CHEER_LENGTH;
    const float up = smoothstep(0.0f, 0.3f, u);
    const float pump = std::sin(TAU * u * 2.0f);
    Pose p = stand(0.0f);
    if (record) {
        arm(p, 0, 2.6f * up, 0.3f, 0.5f * up, -0.5f * up);  // the watch raised high
        arm(p, 1, 0.3f * up, 0.6f * up, 1.6f * up, 0.5f * up);
    } else {
        arm(p, 0, 2.5f * up + 0.15f * pump * up, 0.5f * up, 0.35f);
        arm(p, 1, 2.5f * up - 0.15f * pump * up, 0.5f * up, 0.35f);
    }
    p.turn[HEAD].x = -0.2f * up;
    lean(p, -0.08f * up);
    // Only the upper half of the wave counts, which gives two hops and no dip below standing.
    p.lift.y = 0.03f * up * std::max(0.0f, pump);
    return p;
}
// Clip::pose is a plain function pointer taking only seconds, so these two wrappers fix the flag.
Pose victory(float t) { return cheer(t, false); }
Pose record_pose(float t) { return cheer(t, true); }

}  // namespace

glm::quat rotation_of(const glm::vec3& turn) {
    const glm::quat x = glm::angleAxis(turn.x, glm::vec3(1, 0, 0));
    const glm::quat y = glm::angleAxis(turn.y, glm::vec3(0, 1, 0));
    const glm::quat z = glm::angleAxis(turn.z, glm::vec3(0, 0, 1));
    // Applied from right to left: roll about z first, then pitch about x, then yaw about y.
    return glm::normalize(y * x * z);
}

const std::vector<Clip>& all_clips() {
    // Built on the first call and kept, so pointers to its clips stay valid. A clip marked as
    // looping needs a pose function that comes full circle at its duration.
    static const std::vector<Clip> clips = {
        {"Idle", IDLE_LENGTH, true, idle},
        {"Sprint", SPRINT_CYCLE, true, sprint},
        {"Race", RACE_CYCLE, true, race},
        {"Jump", JUMP_LENGTH, true, jump},
        {"Walk", WALK_CYCLE, true, walk},
        {"Idle_Talking", TALK_LENGTH, true, talk},
        {"Roll", ROLL_LENGTH, false, roll},
        {"Jump_Start", JUMP_START_LENGTH, false, jump_start},
        {"Jump_Land", JUMP_LAND_LENGTH, false, jump_land},
        {"Lirae_PeaceSign", PEACE_LENGTH, false, peace_sign},
        {"Veska_Showcase", SHOWCASE_LENGTH, true, showcase},
        {"Veska_Watch", WATCH_LENGTH, false, watch},
        {"Veska_Victory", CHEER_LENGTH, false, victory},
        {"Veska_Record", CHEER_LENGTH, false, record_pose},
    };
    return clips;
}

std::vector<float> key_times(const Clip& clip) {
    std::vector<float> times;
    // Rounding lets the last gap differ from a frame by up to half: 20.4 frames give keys 0 to 19
    // and then the end, 1.4 frames later; 20.6 give keys 0 to 20 and a last gap of 0.6.
    const int frames = int(std::lround(clip.duration * float(FRAMES_PER_SECOND)));
    for (int k = 0; k < frames; ++k) times.push_back(float(k) / float(FRAMES_PER_SECOND));
    times.push_back(clip.duration);
    return times;
}

Pose key_pose(const Clip& clip, std::size_t key, std::size_t key_count) {
    // In floats sin(TAU) is not exactly 0, so the pose at the full duration would leave a tiny
    // step at the seam. key_count must be the size of key_times(clip), and key must be below it.
    if (clip.loops && key + 1 == key_count) return clip.pose(0.0f);
    return clip.pose(key_times(clip)[key]);
}

}  // namespace character_gen

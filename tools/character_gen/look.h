// Everything an artist would tweak about our people, in one place: the proportions of the two
// runner bodies and of the two authored heroes, their colours, and the timing of every clip.
// Lengths are metres at the authored height (the game rescales each figure to its own height).
#pragma once

#include <cstdint>

namespace character_gen {

struct BodyProportions {
    float crown;            // top of the skull; the head bone rests at 93 % of it
    float head_height, head_width, head_depth;
    float neck_radius;
    float shoulder_x, shoulder_y;     // upper-arm joints
    float elbow_drop, wrist_drop;     // upper-arm and forearm lengths
    float arm_spread;                 // how far the relaxed arms hang out from the body (radians)
    float upper_arm_radius, forearm_radius, wrist_radius;
    float hand_length, hand_width;
    float hip_x, hip_y, knee_y, ankle_y;
    float thigh_radius, knee_radius, calf_radius, ankle_radius;
    float pelvis_half_width, waist_half_width, chest_half_width, shoulder_half_width;
    float pelvis_depth, waist_depth, chest_depth;
    float bust;                       // extra chest depth in front
    float seat;                       // extra depth behind the hips
};

// Stylised, friendly proportions: a large head (about 6.5 heads tall), long legs, slim limbs.
constexpr BodyProportions FEMALE_BODY{
    1.68f, 0.27f, 0.200f, 0.225f, 0.048f,
    0.168f, 1.335f, 0.255f, 0.235f, 0.20f,
    0.043f, 0.035f, 0.028f, 0.150f, 0.070f,
    0.088f, 0.855f, 0.475f, 0.088f,
    0.083f, 0.058f, 0.056f, 0.036f,
    0.172f, 0.122f, 0.142f, 0.196f,
    0.108f, 0.088f, 0.100f,
    0.028f, 0.024f};
constexpr BodyProportions MALE_BODY{
    1.68f, 0.265f, 0.198f, 0.222f, 0.054f,
    0.190f, 1.325f, 0.262f, 0.240f, 0.16f,
    0.050f, 0.041f, 0.032f, 0.160f, 0.078f,
    0.090f, 0.850f, 0.470f, 0.088f,
    0.084f, 0.062f, 0.060f, 0.040f,
    0.160f, 0.138f, 0.165f, 0.222f,
    0.104f, 0.094f, 0.112f,
    0.0f, 0.012f};

// Where the clothes end on a runner body.
constexpr float SLEEVE_END = 0.42f;   // fraction of the upper arm the sleeve covers
constexpr float SHORTS_END_Y = 0.56f; // hem height, a little above the knee
constexpr float SHIRT_HEM_Y = 0.84f;  // the shirt overlaps the shorts' waistband
constexpr float HEM_OVERHANG = 0.014f; // how far the hem stands out over the shorts
constexpr float NECKLINE_Y = 1.375f;

// Faces: big dark eyes, soft brows and a small smile read friendly at phone size.
constexpr float EYE_WIDTH = 0.032f, EYE_HEIGHT = 0.042f, EYE_SPACING = 0.043f, EYE_LIFT = 0.004f;
constexpr float BROW_LIFT = 0.045f, BROW_LENGTH = 0.046f;
constexpr float MOUTH_DROP = 0.062f, MOUTH_WIDTH = 0.046f, MOUTH_SMILE = 0.011f;
constexpr std::uint32_t MOUTH_COLOR = 0x8a3434;
constexpr std::uint32_t EYE_COLOR = 0x2b1b12;
constexpr std::uint32_t BROW_COLOR = 0x151515;

// The authored heroes.
struct AuthoredLook {
    const char* name;
    std::uint32_t skin, hair, top, top_second, trim, pants, shoe, sole, accent;
};
// The chess champion: checker sleeves, gold cuffs and crown high-tops.
constexpr AuthoredLook LIRAE{"Lirae", 0x6b3f2a, 0x17110e, 0x1f2544, 0xf1ede4, 0xe9aa3a,
                             0x2a2a36, 0xf3efe6, 0x17171c, 0xe9aa3a};
// The timebreaker: a midnight track suit with violet and cyan lines and a glowing watch.
constexpr AuthoredLook VESKA{"Veska", 0x8a5636, 0x120d12, 0x1c1a3c, 0x2b2858, 0xa482ff,
                             0x181733, 0x2b2858, 0x66e2f8, 0xa482ff};

// Clip timing, in seconds. Looping clips start and end on the same key.
constexpr int FRAMES_PER_SECOND = 30;
constexpr float RACE_CYCLE = 0.5f;     // two steps; about 4 steps a second at the start speed
constexpr float SPRINT_CYCLE = 0.4f;
constexpr float WALK_CYCLE = 1.1f;
constexpr float IDLE_LENGTH = 3.0f;
constexpr float TALK_LENGTH = 4.0f;
constexpr float JUMP_LENGTH = 1.0f;
constexpr float JUMP_START_LENGTH = 0.5f;
constexpr float JUMP_LAND_LENGTH = 0.6f;
constexpr float ROLL_LENGTH = 25.0f / 30.0f;
constexpr float PEACE_LENGTH = 2.0f;
constexpr float SHOWCASE_LENGTH = 3.6f;
constexpr float WATCH_LENGTH = 1.0f;
constexpr float CHEER_LENGTH = 1.5f;

// Running shape.
constexpr float RUN_HIP_SWING = 0.78f, RUN_KNEE_LIFT = 1.55f, RUN_ARM_SWING = 0.85f;
constexpr float RUN_LEAN = 0.2f, RUN_BOB = 0.035f;
constexpr float ROLL_PIVOT_HEIGHT = 0.42f;  // the tucked body turns about this point

}  // namespace character_gen

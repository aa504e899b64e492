/*
 * Places the joints of a humanoid from a set of body measures and answers questions about the bone
 * hierarchy. A constant table indexed by Bone supplies each bone's name, parent and opposite
 * number. make_skeleton works out the spine and head first, then runs the same steps for each side
 * with the sign of x flipped; the positions it stores are absolute in the model frame, not
 * relative to the parent.
 */
#include "skeleton.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace character_gen {
namespace {

struct BoneInfo {
    const char* name;
    int parent;
    int mirror;
};

// Rows must keep the order of the Bone enum, since a bone's number is its index here. Parents come
// before their children, which lets a single forward pass build a posed hierarchy; the root has
// parent -1.
constexpr BoneInfo BONES[BONE_COUNT] = {
    {"pelvis", -1, PELVIS},         {"spine_01", PELVIS, SPINE_01},  {"spine_02", SPINE_01, SPINE_02},
    {"spine_03", SPINE_02, SPINE_03}, {"neck_01", SPINE_03, NECK},   {"Head", NECK, HEAD},
    {"clavicle_l", SPINE_03, CLAVICLE_R}, {"upperarm_l", CLAVICLE_L, UPPERARM_R},
    {"lowerarm_l", UPPERARM_L, LOWERARM_R}, {"hand_l", LOWERARM_L, HAND_R},
    {"clavicle_r", SPINE_03, CLAVICLE_L}, {"upperarm_r", CLAVICLE_R, UPPERARM_L},
    {"lowerarm_r", UPPERARM_R, LOWERARM_L}, {"hand_r", LOWERARM_R, HAND_L},
    {"thigh_l", PELVIS, THIGH_R},   {"calf_l", THIGH_L, CALF_R},     {"foot_l", CALF_L, FOOT_R},
    {"ball_leaf_l", FOOT_L, BALL_R},
    {"thigh_r", PELVIS, THIGH_L},   {"calf_r", THIGH_R, CALF_L},     {"foot_r", CALF_R, FOOT_L},
    {"ball_leaf_r", FOOT_R, BALL_L},
};

// Toe joint height: the game's trainers sit just under it.
constexpr float TOE_Y = 0.012f;
constexpr float HEEL_BACK = 0.035f, TOE_FORWARD = 0.115f, TOE_TIP = 0.06f;

}  // namespace

const char* bone_name(int bone) { return BONES[bone].name; }
int bone_parent(int bone) { return BONES[bone].parent; }
int mirror_bone(int bone) { return BONES[bone].mirror; }

Skeleton make_skeleton(const BodyProportions& b) {
    Skeleton s;
    const float head_y = 0.93f * b.crown;
    const float chin_y = b.crown - b.head_height;
    s.rest[PELVIS] = {0, b.hip_y + 0.03f, 0};
    s.rest[SPINE_01] = {0, b.hip_y + 0.11f, -0.005f};
    s.rest[SPINE_02] = {0, b.hip_y + 0.22f, -0.01f};
    s.rest[SPINE_03] = {0, b.shoulder_y - 0.13f, -0.01f};
    s.rest[NECK] = {0, chin_y - 0.035f, -0.012f};
    s.rest[HEAD] = {0, head_y, 0};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;
        const int o = side == 0 ? 0 : CLAVICLE_R - CLAVICLE_L;
        const int l = side == 0 ? 0 : THIGH_R - THIGH_L;
        const glm::vec3 shoulder{x * b.shoulder_x, b.shoulder_y, -0.01f};
        // A unit vector, arm_spread radians out from straight down, so elbow_drop is a true length
        // along it.
        const glm::vec3 down{x * std::sin(b.arm_spread), -std::cos(b.arm_spread), 0.0f};
        const glm::vec3 elbow = shoulder + down * b.elbow_drop + glm::vec3(0, 0, -0.01f);
        // The forearm bends slightly inwards and forwards; normalising afterwards keeps its length
        // at exactly wrist_drop.
        const glm::vec3 wrist = elbow + glm::normalize(down + glm::vec3(-x * 0.06f, 0, 0.05f)) * b.wrist_drop;
        s.rest[CLAVICLE_L + o] = {x * 0.035f, b.shoulder_y - 0.02f, -0.005f};
        s.rest[UPPERARM_L + o] = shoulder;
        s.rest[LOWERARM_L + o] = elbow;
        s.rest[HAND_L + o] = wrist;
        (side == 0 ? s.hand_tip_l : s.hand_tip_r) = wrist + glm::normalize(down) * b.hand_length;
        s.rest[THIGH_L + l] = {x * b.hip_x, b.hip_y, 0};
        s.rest[CALF_L + l] = {x * (b.hip_x + 0.005f), b.knee_y, 0.008f};
        s.rest[FOOT_L + l] = {x * (b.hip_x + 0.008f), b.ankle_y, -HEEL_BACK + 0.035f};
        s.rest[BALL_L + l] = {x * (b.hip_x + 0.012f), TOE_Y, TOE_FORWARD};
        (side == 0 ? s.toe_tip_l : s.toe_tip_r) = s.rest[BALL_L + l] + glm::vec3(0, 0.008f, TOE_TIP);
    }
    return s;
}

}  // namespace character_gen

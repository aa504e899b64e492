// The humanoid skeleton both runner bodies and the authored heroes share. Every bone rests
// unrotated, so a pose is simply a turn per bone about the model's own axes (+z forward, y up,
// +x the figure's left).
#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "look.h"

namespace character_gen {

enum Bone {
    PELVIS, SPINE_01, SPINE_02, SPINE_03, NECK, HEAD,
    CLAVICLE_L, UPPERARM_L, LOWERARM_L, HAND_L,
    CLAVICLE_R, UPPERARM_R, LOWERARM_R, HAND_R,
    THIGH_L, CALF_L, FOOT_L, BALL_L,
    THIGH_R, CALF_R, FOOT_R, BALL_R,
    BONE_COUNT
};

struct Skeleton {
    std::array<glm::vec3, BONE_COUNT> rest{};  // joint positions in the model frame
    glm::vec3 hand_tip_l{0.0f}, hand_tip_r{0.0f};
    glm::vec3 toe_tip_l{0.0f}, toe_tip_r{0.0f};
};

const char* bone_name(int bone);
int bone_parent(int bone);
// Left bones are mirrored to the right by this table; the spine maps to itself.
int mirror_bone(int bone);
Skeleton make_skeleton(const BodyProportions& body);

}  // namespace character_gen

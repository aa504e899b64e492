// Every clip our people play, made from procedural motion: gait cycles, jump arcs, a full
// roll, idles and gestures. A clip is a function of time; the exporter keys it at a fixed rate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "skeleton.h"

namespace character_gen {

struct Pose {
    std::array<glm::vec3, BONE_COUNT> turn{};  // radians about x, y, z; applied as Ry · Rx · Rz
    glm::vec3 lift{0.0f};                      // pelvis offset from its rest place
};

glm::quat rotation_of(const glm::vec3& turn);

struct Clip {
    std::string name;
    float duration;
    bool loops;
    Pose (*pose)(float seconds);
};

// Every clip, in the order they are written.
const std::vector<Clip>& all_clips();
// The keyed times of a clip: every frame, and the end.
std::vector<float> key_times(const Clip& clip);
// The pose at a key; a looping clip's last key repeats its first exactly.
Pose key_pose(const Clip& clip, std::size_t key, std::size_t key_count);

}  // namespace character_gen

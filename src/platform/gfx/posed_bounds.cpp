/*
 * Bounds a posed mesh without touching its vertices again: joint_reach sorts the rest positions
 * into a box a joint once, and posed_bounds then carries each box by its joint's matrix and joins
 * the results.
 */
#include "platform/gfx/posed_bounds.h"

#include <glm/common.hpp>

namespace solvane {

// Half sizes add up through the absolute matrix columns: a box of half size 1 turned 45 degrees
// about y gets 0.707 + 0.707 = 1.414 along x.
void carried_box(const Bounds& box, const glm::mat4& m, glm::vec3& centre, glm::vec3& extent) {
    const glm::vec3 half = (box.upper - box.lower) * 0.5f;
    centre = glm::vec3(m * glm::vec4(box.centre(), 1.0f));
    extent = glm::abs(glm::vec3(m[0])) * half.x + glm::abs(glm::vec3(m[1])) * half.y + glm::abs(glm::vec3(m[2])) * half.z;
}

std::vector<Bounds> joint_reach(const Mesh& mesh) {
    std::vector<Bounds> reach;
    if (!mesh.skinned() || mesh.weights.size() != mesh.positions.size()) return reach;
    for (std::size_t v = 0; v < mesh.positions.size(); ++v)
        for (int k = 0; k < 4; ++k) {
            if (!(mesh.weights[v][k] > 0.0f)) continue;
            const std::size_t joint = mesh.joints[v][k];
            if (joint >= reach.size()) reach.resize(joint + 1);
            reach[joint].add(mesh.positions[v]);
        }
    return reach;
}

Bounds posed_bounds(const std::vector<Bounds>& reach, const std::vector<glm::mat4>& joints) {
    Bounds all;
    for (std::size_t j = 0; j < reach.size(); ++j) {
        const Bounds& part = reach[j];
        if (part.empty) continue;
        glm::vec3 centre, extent;
        carried_box(part, j < joints.size() ? joints[j] : glm::mat4(1.0f), centre, extent);
        all.add(centre - extent);
        all.add(centre + extent);
    }
    return all;
}

}  // namespace solvane

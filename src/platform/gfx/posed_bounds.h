// Where a skinned mesh can be once posed. Every posed vertex is a weighted mix of the places
// its joints would carry it to, so it lies inside the box around each of its joints' parts
// carried by that joint: a box that holds the figure however it is posed, for culling.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/gfx/mesh.h"

namespace solvane {

// The box around `box` carried by `m`, as its centre and half its size on each axis.
void carried_box(const Bounds& box, const glm::mat4& m, glm::vec3& centre, glm::vec3& extent);

// One a joint: the box of the vertices it moves (weight above zero); empty for joints that move none.
std::vector<Bounds> joint_reach(const Mesh& mesh);

// The box, in the mesh's own frame, around the mesh posed by one matrix a joint; joints past
// the matrices given are taken as unmoved.
Bounds posed_bounds(const std::vector<Bounds>& reach, const std::vector<glm::mat4>& joints);

}  // namespace solvane

/*
 * Measures and completes CPU meshes: a box grown point by point, blend shape lookup by name, and
 * normals averaged from the triangles around each vertex.
 */
#include "platform/gfx/mesh.h"

#include <glm/geometric.hpp>

namespace solvane {

void Bounds::add(const glm::vec3& p) {
    if (empty) {
        lower = upper = p;
        empty = false;
        return;
    }
    lower = glm::min(lower, p);
    upper = glm::max(upper, p);
}

float Bounds::across() const { return glm::length(upper - lower); }

Bounds Mesh::bounds() const {
    Bounds b;
    for (const glm::vec3& p : positions) b.add(p);
    return b;
}

int Mesh::blend_shape_index(const std::string& shape) const {
    for (std::size_t i = 0; i < blend_shapes.size(); ++i)
        if (blend_shapes[i].name == shape) return int(i);
    return -1;
}

// Does nothing for lines or when there is already one normal per vertex. Indices must be within
// `positions`, as they are used unchecked.
void Mesh::compute_normals() {
    if (normals.size() == positions.size() || primitive != Primitive::TRIANGLES) return;
    normals.assign(positions.size(), glm::vec3(0.0f));
    const std::size_t count = element_count();
    auto at = [this](std::size_t i) { return indices.empty() ? std::uint32_t(i) : indices[i]; };
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const std::uint32_t a = at(i), b = at(i + 1), c = at(i + 2);
        // The cross product is left unnormalised: its length is twice the triangle's area, so
        // large faces count for more in the sum.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float length = glm::length(n);
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

}  // namespace solvane

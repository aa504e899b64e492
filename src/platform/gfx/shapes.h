// Procedural meshes, all centred on their origin with front faces counter-clockwise
// seen from outside.
#pragma once

#include <vector>

#include "platform/gfx/mesh.h"

namespace solvane {

MeshRef box_mesh(glm::vec3 size = glm::vec3(1.0f));
// Latitude-longitude sphere: `segments` around, `rings` from pole to pole.
MeshRef sphere_mesh(float radius, int segments, int rings);
// Along y, from −height/2 to +height/2; `sides` flat faces around, smooth shaded.
// The first corner lies on +z, turned by `start_angle` toward +x.
MeshRef cylinder_mesh(float top_radius, float bottom_radius, float height, int sides, bool capped = true,
                      float start_angle = 0.0f);
MeshRef plane_mesh();  // 1 × 1 in the xy plane, facing +z
MeshRef octahedron_mesh(float radius);
// Pairs of points, one line each.
MeshRef line_mesh(const std::vector<glm::vec3>& segment_points);

}  // namespace solvane

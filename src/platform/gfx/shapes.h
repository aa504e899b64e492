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
// Flat, facing up (+y), diameter 1; `segments` corners round, the first on +z.
MeshRef disc_mesh(int segments);
MeshRef plane_mesh();  // 1 × 1 in the xy plane, facing +z
MeshRef octahedron_mesh(float radius);
// The same shapes with their own coarse copies (Mesh::distant): fewer corners round, each
// drawn only where its outline lies within about a pixel of a true sphere's or cylinder's.
MeshRef round_sphere_mesh(float radius, int segments, int rings);
MeshRef round_cylinder_mesh(float top_radius, float bottom_radius, float height, int sides, bool capped = true);

// Pairs of points, one line each.
MeshRef line_mesh(const std::vector<glm::vec3>& segment_points);

}  // namespace solvane

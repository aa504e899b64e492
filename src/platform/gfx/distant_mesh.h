// A coarse copy of a mesh for where it is seen small: the vertices within one cell of a grid
// (and near each other in their texture coordinates) become one, and the triangles that shrink
// to a line or a point go. Skin weights, texture coordinates and colours are those of one vertex
// of each cell, so a skinned copy follows the same joints as the mesh it stands for.
#pragma once

#include "platform/gfx/mesh.h"

namespace solvane {

// The copy has the rest shape only (no blend shapes). Empty when the mesh is not made of
// triangles or the copy would save too little to be worth a second mesh; a copy with no
// vertices left means "too small to draw".
MeshRef distant_mesh(const Mesh& mesh, float cell);

// Where the copy may stand in unseen: while one cell looks under about a pixel, so
// while the mesh, `across` long corner to corner, spans fewer pixels than this.
float distant_below_px(float across, float cell);

}  // namespace solvane

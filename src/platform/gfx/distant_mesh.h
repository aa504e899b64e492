// A coarse copy of a mesh for where it is seen small: the vertices within one cell of a grid
// (and near each other in their texture coordinates) become one, and the triangles that shrink
// to a line or a point go. Skin weights, texture coordinates and colours are those of one vertex
// of each cell, so a skinned copy follows the same joints as the mesh it stands for.
#pragma once

#include <vector>

#include "platform/gfx/mesh.h"

namespace solvane {

// The copy has the rest shape only (no blend shapes). Empty when the mesh is not made of
// triangles or the copy would save too little to be worth a second mesh; a copy with no
// vertices left means "too small to draw".
MeshRef distant_mesh(const Mesh& mesh, float cell);

// Where the copy may stand in unseen: while one cell (or, for a copy made otherwise, how far
// its surface strays from the mesh's) looks under about a pixel, so while the mesh, `across`
// long corner to corner, spans fewer pixels than this.
float distant_below_px(float across, float cell);

// Up to `steps` copies, the first of cells `first_cell` wide and each one after of cells twice
// as wide as the one before, for ever smaller sizes on screen. A copy that saves too little
// over the one before is left out; one with nothing left to draw is the last.
std::vector<CoarseCopy> coarse_copies(const Mesh& mesh, float first_cell, int steps);

// Of `candidates` from anywhere, those worth a step, finest first: in order of where they stand
// in, each with fewer triangles than the mesh's `triangles` and than every step before it.
std::vector<CoarseCopy> cheapest_ladder(std::vector<CoarseCopy> candidates, std::size_t triangles);

// The coarsest of `copies` (finest first) that may stand in for a mesh spanning `pixels`
// across; none: the mesh itself.
const CoarseCopy* coarse_copy_for(const std::vector<CoarseCopy>& copies, float pixels);

}  // namespace solvane

// Coarse copies the renderer makes itself for meshes that come without any of their maker's
// (street props, vehicles): cells of an eighth of the mesh's size and then of a quarter and a
// half, each drawn only where such a cell looks smaller than a pixel, so the change cannot be
// seen. Meshes whose vertices change after their first draw get none: a copy would be stale.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/distant_mesh.h"

namespace solvane {

class DistantCopies {
public:
    // Finest first: the mesh's own, or made the first time the mesh is asked for; empty when
    // copies would save too little.
    const std::vector<CoarseCopy>& of(const Mesh& mesh);
    // Forgets the copies of meshes that are gone.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        std::vector<CoarseCopy> copies;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    const std::vector<CoarseCopy> none_{};
};

}  // namespace solvane

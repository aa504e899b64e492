// Coarse copies the renderer makes itself for meshes that come without one (street props,
// vehicles): cells of an eighth of the mesh's size, drawn only where such a cell looks smaller
// than a pixel, so the change cannot be seen. Meshes whose vertices change after their first
// draw get none: a copy would be stale.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/gfx/mesh.h"

namespace solvane {

class DistantCopies {
public:
    struct Copy {
        MeshRef mesh;  // none when a copy would save too little
        float below_px = 0.0f;  // drawn where the mesh's bounds span fewer pixels than this
    };
    // Made the first time the mesh is asked for.
    const Copy& of(const Mesh& mesh);
    // Forgets the copies of meshes that are gone.
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const void> owner;
        Copy copy;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
    const Copy none_{};
};

}  // namespace solvane

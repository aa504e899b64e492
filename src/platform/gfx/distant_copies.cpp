/*
 * Looks up coarse copies for a mesh, preferring those it carries; otherwise it makes them on the
 * first request and keeps them under the mesh's address.
 */
#include "platform/gfx/distant_copies.h"

#include <algorithm>
#include <iterator>

namespace solvane {
namespace {

constexpr float CELLS_ACROSS = 8.0f;
constexpr int STEPS = 3;
// Fewer triangles than this are not worth a second mesh (a box, a sign).
constexpr std::size_t LEAST_TRIANGLES = 48;

std::vector<CoarseCopy> make_copies(const Mesh& mesh) {
    if (mesh.triangle_count() < LEAST_TRIANGLES || !mesh.blend_shapes.empty()) return {};
    const Bounds b = mesh.bounds();
    const glm::vec3 size = b.upper - b.lower;
    return coarse_copies(mesh, std::max({size.x, size.y, size.z}) / CELLS_ACROSS, STEPS);
}

}  // namespace

const std::vector<CoarseCopy>& DistantCopies::of(const Mesh& mesh) {
    if (mesh.version != 0) return none_;
    if (!mesh.distant.empty()) return mesh.distant;
    const auto it = entries_.find(&mesh);
    // An expired owner means the address may now belong to another mesh, so the entry is made
    // anew. A mesh that yielded no copies keeps its empty entry and is not tried again.
    if (it != entries_.end() && !it->second.owner.expired()) return it->second.copies;
    Entry& entry = entries_[&mesh];
    entry = Entry{mesh.lifetime(), make_copies(mesh)};
    return entry.copies;
}

void DistantCopies::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace solvane

#include "platform/gfx/distant_copies.h"

#include <algorithm>
#include <iterator>

#include <glm/geometric.hpp>

#include "platform/gfx/distant_mesh.h"

namespace solvane {
namespace {

constexpr float CELLS_ACROSS = 8.0f;
// Fewer triangles than this are not worth a second mesh (a box, a sign).
constexpr std::size_t LEAST_TRIANGLES = 48;

DistantCopies::Copy make_copy(const Mesh& mesh) {
    if (mesh.triangle_count() < LEAST_TRIANGLES || !mesh.blend_shapes.empty()) return {};
    const Bounds b = mesh.bounds();
    const glm::vec3 size = b.upper - b.lower;
    const float cell = std::max({size.x, size.y, size.z}) / CELLS_ACROSS;
    MeshRef copy = distant_mesh(mesh, cell);
    if (!copy || copy->positions.empty()) return {};
    return {std::move(copy), distant_below_px(glm::length(size), cell)};
}

}  // namespace

const DistantCopies::Copy& DistantCopies::of(const Mesh& mesh) {
    if (mesh.version != 0) return none_;
    const auto it = entries_.find(&mesh);
    if (it != entries_.end() && !it->second.owner.expired()) return it->second.copy;
    Entry& entry = entries_[&mesh];
    entry = Entry{mesh.lifetime(), make_copy(mesh)};
    return entry.copy;
}

void DistantCopies::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace solvane

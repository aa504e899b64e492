/*
 * Simplifies triangle meshes by merging the vertices that fall into one grid cell and dropping the
 * triangles whose corners no longer differ. The ladder of copies comes from running this with ever
 * wider cells, noting for each result the screen size below which it may be drawn; the choice at
 * draw time walks that list. A null result means no copy is worth having, a mesh without vertices
 * that nothing need be drawn, and callers must keep the two apart.
 */
#include "platform/gfx/distant_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include <glm/geometric.hpp>

namespace solvane {
namespace {

// Below this share of the triangles kept, a second mesh pays for itself.
constexpr double WORTH_KEEPING = 0.8;
constexpr float CELL_PX = 1.0f;
// Vertices this far apart in their texture coordinates never merge, so that a triangle of the
// copy does not stretch a texture (or the clothing's region codes) over a seam.
constexpr float UV_CELL = 0.25f;

struct CellKey {
    std::int32_t x, y, z, u, v;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z && u == o.u && v == o.v; }
};

struct CellHash {
    std::size_t operator()(const CellKey& k) const {
        std::size_t h = 0;
        for (std::int32_t part : {k.x, k.y, k.z, k.u, k.v}) h = h * 1000003u ^ std::size_t(std::uint32_t(part));
        return h;
    }
};

// Rounds down rather than toward zero, so the cells beside zero are as wide as the rest: with
// cells of 1, -0.5 goes to cell -1 and 0.5 to cell 0, where a bare cast would put both in 0.
std::int32_t cell_of(float value, float cell) { return std::int32_t(std::floor(value / cell)); }

}  // namespace

MeshRef distant_mesh(const Mesh& mesh, float cell) {
    if (mesh.primitive != Mesh::Primitive::TRIANGLES || mesh.positions.empty() || !(cell > 0.0f))
        return nullptr;
    const Bounds bounds = mesh.bounds();
    const glm::vec3 size = bounds.upper - bounds.lower;
    if (std::max({size.x, size.y, size.z}) < cell) return std::make_shared<Mesh>();  // it would be a speck
    const std::size_t n = mesh.positions.size();
    const bool has_normals = mesh.normals.size() == n, has_uvs = mesh.uvs.size() == n,
               has_colors = mesh.colors.size() == n, skinned = mesh.skinned() && mesh.weights.size() == n;
    auto out = std::make_shared<Mesh>();
    out->name = mesh.name;
    std::unordered_map<CellKey, std::uint32_t, CellHash> cells;
    // For each source vertex, the output vertex it went into; the triangles are renumbered through
    // this.
    std::vector<std::uint32_t> merged(n);
    std::vector<int> members;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec2 uv = has_uvs ? mesh.uvs[i] : glm::vec2(0.0f);
        const CellKey key{cell_of(p.x, cell), cell_of(p.y, cell), cell_of(p.z, cell), cell_of(uv.x, UV_CELL),
                          cell_of(uv.y, UV_CELL)};
        const auto [at, fresh] = cells.emplace(key, std::uint32_t(out->positions.size()));
        merged[i] = at->second;
        // The vertex that opens a cell supplies its texture coordinates, colour and skin. Only
        // positions and normals are summed here and averaged afterwards.
        if (fresh) {
            out->positions.push_back(glm::vec3(0.0f));
            out->normals.push_back(glm::vec3(0.0f));
            members.push_back(0);
            if (has_uvs) out->uvs.push_back(mesh.uvs[i]);
            if (has_colors) out->colors.push_back(mesh.colors[i]);
            if (skinned) {
                out->joints.push_back(mesh.joints[i]);
                out->weights.push_back(mesh.weights[i]);
            }
        }
        out->positions[at->second] += mesh.positions[i];
        if (has_normals) out->normals[at->second] += mesh.normals[i];
        ++members[at->second];
    }
    for (std::size_t v = 0; v < out->positions.size(); ++v) {
        out->positions[v] /= float(members[v]);
        const float length = glm::length(out->normals[v]);
        // Opposed normals, as on the two sides of a thin sheet, can cancel to nearly nothing;
        // those point up instead of being divided by almost zero.
        out->normals[v] = length > 1e-6f ? out->normals[v] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    const std::size_t elements = mesh.element_count();
    for (std::size_t t = 0; t + 2 < elements; t += 3) {
        auto corner = [&](std::size_t k) -> std::int64_t {
            const std::size_t i = mesh.indices.empty() ? t + k : mesh.indices[t + k];
            // An index past the last vertex gives -1, and its triangle is left out below.
            return i < n ? std::int64_t(merged[i]) : -1;
        };
        const std::int64_t a = corner(0), b = corner(1), c = corner(2);
        if (a < 0 || b < 0 || c < 0 || a == b || b == c || a == c) continue;
        out->indices.insert(out->indices.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)});
    }
    // Both sides count triangle corners: of 300, a copy with 240 is still accepted and one with
    // 243 is not.
    if (double(out->indices.size()) > WORTH_KEEPING * double(elements)) return nullptr;
    if (out->indices.empty()) return std::make_shared<Mesh>();  // nothing left: a mesh without vertices draws nothing
    // Without source normals the sums were all zero and became placeholders, so they are replaced
    // by normals computed from the merged triangles.
    if (!has_normals) {
        out->normals.clear();
        out->compute_normals();
    }
    return out;
}

// A mesh 16 across with cells of 2 gives 8: at 8 pixels across, one cell covers one pixel.
float distant_below_px(float across, float cell) { return cell > 0.0f ? CELL_PX * across / cell : 0.0f; }

std::vector<CoarseCopy> coarse_copies(const Mesh& mesh, float first_cell, int steps) {
    std::vector<CoarseCopy> copies;
    const float across = mesh.bounds().across();
    double kept = double(mesh.element_count());
    float cell = first_cell;
    for (int step = 0; step < steps; ++step, cell *= 2.0f) {
        // Each copy from the mesh itself, so that the errors of one step do not add to the next.
        MeshRef copy = distant_mesh(mesh, cell);
        // Measured against the last copy accepted, not the mesh: after one with 1500 corners the
        // next may have at most 1200. A rejected step leaves that count alone, but the cell still
        // doubles.
        if (!copy || (!copy->positions.empty() && double(copy->element_count()) > WORTH_KEEPING * kept)) continue;
        const bool speck = copy->positions.empty();
        kept = double(copy->element_count());
        copies.push_back({std::move(copy), distant_below_px(across, cell)});
        if (speck) break;
    }
    return copies;
}

std::vector<CoarseCopy> cheapest_ladder(std::vector<CoarseCopy> candidates, std::size_t triangles) {
    // The filter below compares each candidate only with the last one kept, so they must come in
    // descending order of size on screen.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CoarseCopy& a, const CoarseCopy& b) { return a.below_px > b.below_px; });
    std::vector<CoarseCopy> ladder;
    for (CoarseCopy& c : candidates) {
        const std::size_t fewest = ladder.empty() ? triangles : ladder.back().mesh->triangle_count();
        if (c.mesh->triangle_count() >= fewest) continue;  // a speck has none, so nothing follows it
        ladder.push_back(std::move(c));
    }
    return ladder;
}

// Relies on descending limits, since the last match wins: with limits 40, 20 and 10, a mesh 15
// pixels across gets the second copy. The pointer leads into the caller's vector and lasts only as
// long as its elements stay put.
const CoarseCopy* coarse_copy_for(const std::vector<CoarseCopy>& copies, float pixels) {
    const CoarseCopy* chosen = nullptr;
    for (const CoarseCopy& copy : copies)
        if (pixels < copy.below_px) chosen = &copy;
    return chosen;
}

}  // namespace solvane

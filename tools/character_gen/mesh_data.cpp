/*
 * Builds skinned triangle meshes from lofts, ellipsoids and grids, then gives them normals and
 * blend shapes. The builders add vertices and triangles through two helpers, which keep positions,
 * uvs, smoothing groups and skin weights in step and store one tag per triangle. Each loft or grid
 * takes a fresh smoothing group, which the normal pass uses to join seams within it. Builders
 * leave the normals empty, so the order is geometry, any change of winding, compute_normals and
 * then add_shape_towards. surface_gap stands apart and compares two finished meshes.
 */
#include "mesh_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace character_gen {

SkinWeights SkinWeights::only(int bone) {
    SkinWeights s;
    s.bones[0] = bone;
    s.weights[0] = 1.0f;
    return s;
}

// Keeps at most four bones. A bone already present gains the weight; otherwise the newcomer
// replaces the weakest slot if it is heavier. With 0.4, 0.3, 0.2 and 0.1 held, a fifth bone at
// 0.15 pushes out the 0.1, while one at 0.05 is dropped. The sum can then differ from 1 until
// normalise runs.
void SkinWeights::add(int bone, float weight) {
    if (weight <= 0.0f) return;
    for (int i = 0; i < 4; ++i)
        if (weights[std::size_t(i)] > 0.0f && bones[std::size_t(i)] == bone) {
            weights[std::size_t(i)] += weight;
            return;
        }
    int weakest = 0;
    for (int i = 1; i < 4; ++i)
        if (weights[std::size_t(i)] < weights[std::size_t(weakest)]) weakest = i;
    // An empty slot has weight 0, so it counts as the weakest and is filled before any real
    // influence is lost.
    if (weights[std::size_t(weakest)] < weight) {
        bones[std::size_t(weakest)] = bone;
        weights[std::size_t(weakest)] = weight;
    }
}

void SkinWeights::normalise() {
    float sum = 0.0f;
    for (float w : weights) sum += w;
    // With no weight at all, the vertex is bound fully to the first slot's bone instead of
    // dividing by zero.
    if (sum <= 0.0f) {
        *this = only(bones[0]);
        return;
    }
    for (auto& w : weights) w /= sum;
    // Clears the bone index of unused slots, so that leftovers do not reach the output.
    for (int i = 0; i < 4; ++i)
        if (weights[std::size_t(i)] == 0.0f) bones[std::size_t(i)] = 0;
}

void MeshData::compute_normals() {
    std::vector<glm::vec3> sums(positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = positions[indices[t]];
        const glm::vec3& b = positions[indices[t + 1]];
        const glm::vec3& c = positions[indices[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);  // length = twice the area: larger faces count more
        for (int k = 0; k < 3; ++k) sums[indices[t + std::size_t(k)]] += n;
    }
    // Vertices split only for clothing or texture seams still share one smooth normal.
    using Key = std::tuple<int, long, long, long>;
    // Sums face normals over all vertices with the same group and rounded position. Each vertex
    // then reads the common sum back, which hides seams where a vertex was duplicated for its uv.
    std::map<Key, glm::vec3> shared;
    auto key = [&](std::size_t i) {
        const glm::vec3& p = positions[i];
        // Positions are compared in steps of 0.01 mm, so 0.123456 becomes 12346. The group in the
        // key keeps separate pieces that touch from smoothing into each other.
        return Key{smooth_group[i], std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f)};
    };
    for (std::size_t i = 0; i < positions.size(); ++i) shared[key(i)] += sums[i];
    // Up is the fallback for vertices whose sum is practically zero, such as those used only by
    // triangles without area; normalising that sum would give no valid direction.
    normals.assign(positions.size(), glm::vec3(0, 1, 0));
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 n = shared[key(i)];
        if (glm::length(n) > 1e-12f) normals[i] = glm::normalize(n);
    }
}

// Vertices are paired by index alone, so target needs the same vertices in the same order, and
// both meshes need their normals computed first. Later changes to this mesh's positions are not
// carried into the stored deltas.
void MeshData::add_shape_towards(const std::string& name, const MeshData& target) {
    BlendShape shape;
    shape.name = name;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        shape.position_deltas.push_back(target.positions[i] - positions[i]);
        shape.normal_deltas.push_back(target.normals[i] - normals[i]);
    }
    shapes.push_back(std::move(shape));
}

namespace {

// Weights are looked up at the vertex's own position and normalised here, so a weight field need
// not add up to 1.
std::uint32_t add_vertex(MeshData& mesh, const glm::vec3& p, const glm::vec2& uv, int group, const WeightField& w) {
    mesh.positions.push_back(p);
    mesh.uvs.push_back(uv);
    mesh.smooth_group.push_back(group);
    SkinWeights s = w(p);
    s.normalise();
    mesh.skin.push_back(s);
    return std::uint32_t(mesh.positions.size() - 1);
}

// The tag comes in by value with region, part, band and segment set by the caller; the fields that
// depend on the corners are filled in on this copy.
void add_triangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, TriangleTag tag) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
    tag.centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
    // The v coordinate holds the part number plus a fraction, and fmod drops the part. In part 2,
    // a v of 1 is stored as 2.999 and read back as 0.999; without the 0.999 factor it would wrap
    // to 0.
    tag.v = (std::fmod(mesh.uvs[a].y, 1.0f) + std::fmod(mesh.uvs[b].y, 1.0f) + std::fmod(mesh.uvs[c].y, 1.0f)) / 3.0f;
    // Triangles centred within 0.1 mm of the middle plane belong to neither side.
    tag.side = tag.centre.x > 1e-4f ? 1.0f : (tag.centre.x < -1e-4f ? -1.0f : 0.0f);
    mesh.tags.push_back(tag);
}

}  // namespace

// At around = 0.25 the point is the centre minus side times half_width, at 0.75 the centre plus
// it.
glm::vec3 ring_point(const Ring& r, float around) {
    // around 0 lies at the back, 0.5 at the front; the texture seam runs down the back.
    const float angle = glm::pi<float>() + glm::two_pi<float>() * around;
    const float c = std::cos(angle), s = std::sin(angle);
    // Front and back halves may have different depths. They still meet without a step, because the
    // cosine is 0 where the depth changes.
    const float depth = c >= 0.0f ? r.front_depth : r.back_depth;
    return r.centre + r.side * (r.half_width * s) + r.front * (depth * c);
}

namespace {

float ring_size(const Ring& r) { return std::max(r.half_width, std::max(r.front_depth, r.back_depth)); }

}  // namespace

// Needs at least two rings whose first and last centres differ: the line between them decides the
// winding and the direction of the caps.
void add_loft(MeshData& mesh, const std::vector<Ring>& rings, const LoftOptions& o, const WeightField& weights) {
    const int group = mesh.next_group++;
    const int n = o.segments;
    auto uv = [&](const Ring& r, int region, int j) {
        // The factor 0.999 keeps the last column inside its region's unit square: region 1 ends at
        // 1.999, not at 2, where the next one begins.
        return glm::vec2(float(region) + 0.999f * float(j) / float(n), float(o.part) + 0.999f * r.v);
    };
    // A row has n + 1 vertices. The last repeats the first one's position with its own u, so the
    // texture does not run backwards across the final segment.
    auto emit_row = [&](const Ring& r, int region) {
        std::vector<std::uint32_t> row;
        for (int j = 0; j <= n; ++j)
            row.push_back(add_vertex(mesh, ring_point(r, float(j % n) / float(n)), uv(r, region, j), group, weights));
        return row;
    };
    // Faces wind counter-clockwise seen from outside whichever way the frame is handed.
    const glm::vec3 axis = rings.back().centre - rings.front().centre;
    // With side +x and front +z the cross product is -y: a tube running upwards is not flipped,
    // one running downwards, such as a braid, is. Only the first ring's frame is tested, so the
    // others should keep the same handedness.
    const bool flip = glm::dot(glm::cross(rings.front().side, rings.front().front), axis) > 0.0f;

    std::vector<std::uint32_t> below = emit_row(rings[0], rings[0].region);
    int below_region = rings[0].region;
    const std::vector<std::uint32_t> first_row = below;
    std::vector<std::uint32_t> last_row;
    for (std::size_t i = 1; i < rings.size(); ++i) {
        // A band takes its region from the ring it starts at, so the last ring's region matters
        // only for its cap.
        const int region = rings[i - 1].region;
        if (region != below_region) {
            // Where the region changes, the same ring is emitted again with uvs of the new region.
            // Position and group are unchanged, so the shading stays smooth across the border.
            below = emit_row(rings[i - 1], region);
            below_region = region;
        }
        std::vector<std::uint32_t> above = emit_row(rings[i], region);
        TriangleTag tag;
        tag.region = region;
        tag.part = o.part;
        tag.band = int(i) - 1;
        tag.segments = n;
        const bool bottom_pole = ring_size(rings[i - 1]) < 1e-6f;
        const bool top_pole = ring_size(rings[i]) < 1e-6f;
        for (int j = 0; j < n; ++j) {
            tag.segment = j;
            const std::uint32_t a = below[std::size_t(j)], b = below[std::size_t(j + 1)];
            const std::uint32_t c = above[std::size_t(j + 1)], d = above[std::size_t(j)];
            if (!top_pole) flip ? add_triangle(mesh, a, c, b, tag) : add_triangle(mesh, a, b, c, tag);
            if (!bottom_pole) flip ? add_triangle(mesh, a, d, c, tag) : add_triangle(mesh, a, c, d, tag);
        }
        below = above;
        below_region = region;
        last_row = above;
    }
    auto cap = [&](const Ring& r, const std::vector<std::uint32_t>& row, bool at_start) {
        if (ring_size(r) < 1e-6f) return;
        const glm::vec3 outward = glm::normalize(at_start ? -axis : axis);
        // The bulge scales with the smaller of width and front depth, so a flat ring does not get
        // a long spike.
        const glm::vec3 tip = r.centre + outward * (o.cap_bulge * std::min(r.half_width, r.front_depth));
        const std::uint32_t centre =
            add_vertex(mesh, tip, glm::vec2(float(r.region) + 0.5f, float(o.part) + 0.999f * r.v), group, weights);
        TriangleTag tag;
        tag.region = r.region;
        tag.part = o.part;
        // Caps carry band numbers outside the range of the side bands, which run from 0 to the
        // ring count minus 2.
        tag.band = at_start ? -1 : int(rings.size());
        tag.segments = n;
        for (int j = 0; j < n; ++j) {
            tag.segment = j;
            const std::uint32_t a = row[std::size_t(j)], b = row[std::size_t(j + 1)];
            // The start cap faces against the axis, so it needs the opposite winding to the end
            // cap; a flipped frame swaps the two.
            const bool reverse = at_start != flip;
            reverse ? add_triangle(mesh, centre, b, a, tag) : add_triangle(mesh, centre, a, b, tag);
        }
    };
    if (o.cap_start) cap(rings.front(), first_row, true);
    if (o.cap_end) cap(rings.back(), last_row, false);
}

// A loft whose rings run along axis, from its negative end to its positive one. radii.y is
// measured along axis, radii.z along front and radii.x across both.
void add_ellipsoid(MeshData& mesh, const glm::vec3& centre, const glm::vec3& radii, int segments, int rows,
                   int region, int part, const WeightField& weights, const glm::vec3& axis, const glm::vec3& front) {
    const glm::vec3 up = glm::normalize(axis);
    // Makes front square to the axis, so callers may pass a rough direction, but not one parallel
    // to the axis.
    const glm::vec3 f = glm::normalize(front - up * glm::dot(front, up));
    const glm::vec3 side = glm::cross(up, f);
    std::vector<Ring> rings;
    for (int k = 0; k <= rows; ++k) {
        const float a = glm::pi<float>() * float(k) / float(rows);
        Ring r;
        r.centre = centre - up * (radii.y * std::cos(a));
        r.side = side;
        r.front = f;
        // The ends are set to exactly 0, because the sine of PI in floats is not quite zero.
        const float s = (k == 0 || k == rows) ? 0.0f : std::sin(a);
        r.half_width = radii.x * s;
        r.front_depth = r.back_depth = radii.z * s;
        r.region = region;
        r.v = float(k) / float(rows);
        rings.push_back(r);
    }
    LoftOptions o;
    o.segments = segments;
    o.part = part;
    add_loft(mesh, rings, o, weights);
}

void add_grid(MeshData& mesh, int rows, int columns, bool wrap, int region, int part,
              const std::function<glm::vec3(int, int)>& point, const WeightField& weights) {
    const int group = mesh.next_group++;
    std::vector<std::uint32_t> ids;
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            // The closing column asks for column 0's point again, so both edges coincide exactly
            // and compute_normals can join them.
            const int column = wrap && j == columns ? 0 : j;
            const glm::vec2 uv(float(region) + 0.999f * float(j) / float(columns),
                               float(part) + 0.999f * float(i) / float(rows));
            ids.push_back(add_vertex(mesh, point(i, column), uv, group, weights));
        }
    glm::vec3 middle(0.0f);
    for (std::uint32_t id : ids) middle += mesh.positions[id];
    middle /= float(ids.size());
    const int stride = columns + 1;
    // Orientation from the largest quad, so a pole row or a pinched corner cannot mislead it.
    float largest = 0.0f;
    // Outward means away from the mean of all vertices, which suits domes and caps. One decision
    // holds for the whole grid.
    bool flip = false;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const glm::vec3& a = mesh.positions[ids[std::size_t(i * stride + j)]];
            const glm::vec3& c = mesh.positions[ids[std::size_t((i + 1) * stride + j + 1)]];
            const glm::vec3& b = mesh.positions[ids[std::size_t(i * stride + j + 1)]];
            const glm::vec3& d = mesh.positions[ids[std::size_t((i + 1) * stride + j)]];
            const glm::vec3 n = glm::cross(c - a, d - b);
            if (glm::length(n) > largest) {
                largest = glm::length(n);
                flip = glm::dot(n, a - middle) < 0.0f;
            }
        }
    TriangleTag tag;
    tag.region = region;
    tag.part = part;
    tag.segments = columns;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            tag.band = i;
            tag.segment = j;
            const std::uint32_t a = ids[std::size_t(i * stride + j)], b = ids[std::size_t(i * stride + j + 1)];
            const std::uint32_t c = ids[std::size_t((i + 1) * stride + j + 1)], d = ids[std::size_t((i + 1) * stride + j)];
            // Quads with collapsed corners still give two triangles, so the index count is always
            // 2 * rows * columns.
            if (flip) {
                add_triangle(mesh, a, c, b, tag);
                add_triangle(mesh, a, d, c, tag);
            } else {
                add_triangle(mesh, a, b, c, tag);
                add_triangle(mesh, a, c, d, tag);
            }
        }
}

// Only the corner order changes, so vertices and tags stay valid. Triangles seen edge-on are left
// as they are.
void face_towards(MeshData& mesh, const glm::vec3& direction) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        const glm::vec3 n = glm::cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a);
        if (glm::dot(n, direction) < 0.0f) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
}

namespace {

// The nearest point to p on the triangle abc (Ericson, Real-Time Collision Detection, 5.1.5).
glm::vec3 nearest_on_triangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    // The tests go through the corners and edges in turn; a point that passes them all projects
    // inside the triangle.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // For a = (0,0,0), b = (1,0,0), c = (0,1,0) and p = (0.25, 0.25, 1), va, vb and vc are 0.5,
    // 0.25 and 0.25, which gives (0.25, 0.25, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace

// The largest distance from a vertex of fine to the surface of coarse. It is one-way: parts of
// coarse that stick out far from fine are not measured. A coarse mesh without triangles gives 1e9.
float surface_gap(const MeshData& fine, const MeshData& coarse) {
    float farthest = 0.0f;
    for (const glm::vec3& p : fine.positions) {
        float nearest = 1e9f;
        // Once a vertex is known to be no farther than the current maximum it cannot raise it, so
        // the remaining triangles are skipped.
        for (std::size_t t = 0; t + 2 < coarse.indices.size() && nearest > farthest; t += 3) {
            const glm::vec3 q = nearest_on_triangle(p, coarse.positions[coarse.indices[t]],
                                                    coarse.positions[coarse.indices[t + 1]],
                                                    coarse.positions[coarse.indices[t + 2]]);
            nearest = std::min(nearest, glm::length(p - q));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

}  // namespace character_gen

/*
 * Builds meshes from plain numbers: the solid shapes add their vertices through add_vertex and
 * join them by index into triangles. Vertices are shared only where normal and texture coordinate
 * agree, so hard edges and texture seams get vertices of their own. The round_ variants build the
 * full shape, ask `fewer` for smaller corner counts, and attach a plain copy for each, with the
 * limit that distant_below_px gives for that copy's error. No state is kept between calls.
 */
#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/gfx/distant_mesh.h"

namespace solvane {
namespace {

constexpr float PI = 3.14159265358979f;
// The fewest corners round a coarse copy keeps: a sphere of 4 × 3 is still round enough to
// read as a ball a few pixels wide.
constexpr int FEWEST_SEGMENTS = 4, FEWEST_RINGS = 3;

// How far a polygon of n corners falls inside its circle, as a share of the radius.
float polygon_gap(int corners) { return 1.0f - std::cos(PI / float(corners)); }

// Corner counts for ever coarser copies: about three fifths each step, down to `fewest`.
std::vector<int> fewer(int corners, int fewest) {
    // From 32 corners down to 4 the steps are 19, 11, 6 and 4. At `fewest` the next n equals
    // `corners`, which ends the loop; a shape that starts at or below `fewest` gets no copies.
    std::vector<int> steps;
    for (int n = std::max(fewest, corners * 3 / 5); n < corners; n = std::max(fewest, n * 3 / 5)) {
        steps.push_back(n);
        corners = n;
    }
    return steps;
}

// Keeps the three arrays the same length, so that the returned index is valid in each of them.
std::uint32_t add_vertex(Mesh& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return std::uint32_t(m.positions.size() - 1);
}

}  // namespace

MeshRef box_mesh(glm::vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "box";
    const glm::vec3 h = size * 0.5f;
    struct Face { glm::vec3 normal, u, v; };
    // In each row u × v equals the normal, which makes the corner order a, b, c, d run
    // counter-clockwise from outside. A new row must keep this, or its face would be wound inward.
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Multiplying by h picks the half size on each axis. For size (2, 4, 6) h is (1, 2, 3), so
        // the +x face is centred at (1, 0, 0) and its corner a lies at (1, −2, 3).
        const glm::vec3 centre = f.normal * h;
        const glm::vec3 u = f.u * h, v = f.v * h;
        const std::uint32_t a = add_vertex(*m, centre - u - v, f.normal, {0, 0});
        const std::uint32_t b = add_vertex(*m, centre + u - v, f.normal, {1, 0});
        const std::uint32_t c = add_vertex(*m, centre + u + v, f.normal, {1, 1});
        const std::uint32_t d = add_vertex(*m, centre - u + v, f.normal, {0, 1});
        m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
    }
    return m;
}

MeshRef sphere_mesh(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "sphere";
    for (int r = 0; r <= rings; ++r) {
        const float phi = PI * float(r) / float(rings);  // 0 at the top pole
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing them
        // would squeeze the whole texture backwards into the last segment. A row therefore holds
        // segments + 1 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * PI * float(s) / float(segments);
            const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
            add_vertex(*m, n * radius, n, {float(s) / float(segments), float(r) / float(rings)});
        }
    }
    const std::uint32_t row = std::uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = std::uint32_t(r) * row + std::uint32_t(s);
            const std::uint32_t b = a + row, c = b + 1, d = a + 1;
            // At the top pole a and d are the same point, and at the bottom pole b and c are, so
            // one triangle of each pair would have no area and is left out. A sphere of 4 segments
            // and 3 rings gets 4 + 8 + 4 = 16 triangles.
            if (r != 0) m->indices.insert(m->indices.end(), {a, b, d});
            if (r != rings - 1) m->indices.insert(m->indices.end(), {d, b, c});
        }
    }
    return m;
}

MeshRef cylinder_mesh(float top_radius, float bottom_radius, float height, int sides, bool capped,
                      float start_angle) {
    auto m = std::make_shared<Mesh>();
    m->name = "cylinder";
    const float half = height * 0.5f;
    // The side normal tilts upward when the bottom is wider: radii 0 and 1 at height 1 give slope
    // 1, a normal 45° up. `height` must not be zero, as it is the divisor.
    const float slope = (bottom_radius - top_radius) / height;
    for (int s = 0; s <= sides; ++s) {
        const float theta = start_angle + 2.0f * PI * float(s) / float(sides);
        const glm::vec3 dir(std::sin(theta), 0.0f, std::cos(theta));
        const glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.z));
        const float u = float(s) / float(sides);
        add_vertex(*m, dir * top_radius + glm::vec3(0, half, 0), n, {u, 1});
        add_vertex(*m, dir * bottom_radius - glm::vec3(0, half, 0), n, {u, 0});
    }
    for (int s = 0; s < sides; ++s) {
        // Side vertices alternate top and bottom, so corner s has its top at 2s and its bottom at
        // 2s + 1. The extra corner at s = sides closes the turn with u = 1.
        const std::uint32_t t0 = std::uint32_t(2 * s), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        m->indices.insert(m->indices.end(), {t0, b0, b1, t0, b1, t1});
    }
    if (capped) {
        for (int cap = 0; cap < 2; ++cap) {
            const float y = cap == 0 ? half : -half;
            const float radius = cap == 0 ? top_radius : bottom_radius;
            // A cone's pointed end needs no cap.
            if (radius <= 0.0f) continue;
            const glm::vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
            // Caps get vertices of their own because their normals point straight along y, unlike
            // those of the side.
            const std::uint32_t centre = add_vertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
            for (int s = 0; s <= sides; ++s) {
                const float theta = start_angle + 2.0f * PI * float(s) / float(sides);
                add_vertex(*m, {std::sin(theta) * radius, y, std::cos(theta) * radius}, n,
                           {0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
            }
            for (int s = 0; s < sides; ++s) {
                const std::uint32_t a = centre + 1 + std::uint32_t(s), b = a + 1;
                // The corners turn from +z toward +x, which is counter-clockwise from above; the
                // lower cap is seen from below and needs the reverse order.
                if (cap == 0) m->indices.insert(m->indices.end(), {centre, a, b});
                else m->indices.insert(m->indices.end(), {centre, b, a});
            }
        }
    }
    return m;
}

MeshRef round_sphere_mesh(float radius, int segments, int rings) {
    MeshRef m = sphere_mesh(radius, segments, rings);
    const float across = m->bounds().across();
    for (const int n : fewer(segments, FEWEST_SEGMENTS)) {
        // Rings shrink in step with the segments: for 32 × 16, n = 19 gives 9.5, rounded to 10
        // rings, while n = 4 gives 2, raised to 3. `rings` must be at least FEWEST_RINGS here,
        // since std::clamp needs its lower bound no higher than its upper.
        const int copy_rings = std::clamp(int(std::lround(float(rings * n) / float(segments))), FEWEST_RINGS, rings);
        // A face spans an n-th of the turn round and a ring's share of the half turn up.
        const float gap = radius * (1.0f - std::cos(PI / float(n)) * std::cos(PI / float(2 * copy_rings)));
        // The copies come from sphere_mesh, so they carry no copies of their own, and they are
        // stored from finest to coarsest. The coarsest, 4 × 3, has a gap of about 0.39 of the
        // radius.
        m->distant.push_back({sphere_mesh(radius, n, copy_rings), distant_below_px(across, gap)});
    }
    return m;
}

MeshRef round_cylinder_mesh(float top_radius, float bottom_radius, float height, int sides, bool capped) {
    MeshRef m = cylinder_mesh(top_radius, bottom_radius, height, sides, capped);
    // The wider end strays furthest from its true circle, so it decides the error for the whole
    // shape. With 4 sides the gap is about 0.29 of this radius.
    const float radius = std::max(top_radius, bottom_radius);
    const float across = m->bounds().across();
    for (const int n : fewer(sides, FEWEST_SEGMENTS))
        m->distant.push_back({cylinder_mesh(top_radius, bottom_radius, height, n, capped),
                              distant_below_px(across, radius * polygon_gap(n))});
    return m;
}

MeshRef disc_mesh(int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "disc";
    const glm::vec3 up(0, 1, 0);
    const std::uint32_t centre = add_vertex(*m, glm::vec3(0.0f), up, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const float theta = 2.0f * PI * float(s) / float(segments);
        add_vertex(*m, {0.5f * std::sin(theta), 0.0f, 0.5f * std::cos(theta)}, up,
                   {0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta)});
        // The last corner joins back to the first through the modulo; with 4 segments the final
        // triangle is 0, 4, 1. No seam vertex is needed, as the texture coordinates follow the
        // position. Until the last turn b names a vertex not yet added.
        const std::uint32_t a = centre + 1 + std::uint32_t(s), b = centre + 1 + std::uint32_t((s + 1) % segments);
        m->indices.insert(m->indices.end(), {centre, a, b});
    }
    return m;
}

MeshRef plane_mesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "plane";
    const glm::vec3 n(0, 0, 1);
    add_vertex(*m, {-0.5f, -0.5f, 0}, n, {0, 0});
    add_vertex(*m, {0.5f, -0.5f, 0}, n, {1, 0});
    add_vertex(*m, {0.5f, 0.5f, 0}, n, {1, 1});
    add_vertex(*m, {-0.5f, 0.5f, 0}, n, {0, 1});
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshRef octahedron_mesh(float radius) {
    auto m = std::make_shared<Mesh>();
    m->name = "octahedron";
    const glm::vec3 ring[] = {{radius, 0, 0}, {0, 0, radius}, {-radius, 0, 0}, {0, 0, -radius}};
    for (const glm::vec3 pole : {glm::vec3(0, radius, 0), glm::vec3(0, -radius, 0)}) {
        for (int i = 0; i < 4; ++i) {
            glm::vec3 a = ring[i], b = ring[(i + 1) % 4];
            // Each face has three vertices of its own, so its one normal stays flat across it.
            glm::vec3 normal = glm::normalize(glm::cross(a - pole, b - pole));
            // pole + a + b points from the origin through the middle of the face, so a negative
            // dot means the normal faces inward. This happens for the four upper faces; the lower
            // four keep their order.
            if (glm::dot(normal, pole + a + b) < 0) {  // wound the wrong way round: flip it
                std::swap(a, b);
                normal = -normal;
            }
            const std::uint32_t first = add_vertex(*m, pole, normal, {0.5f, 1.0f});
            add_vertex(*m, a, normal, {0, 0});
            add_vertex(*m, b, normal, {1, 0});
            m->indices.insert(m->indices.end(), {first, first + 1, first + 2});
        }
    }
    return m;
}

MeshRef line_mesh(const std::vector<glm::vec3>& segment_points) {
    auto m = std::make_shared<Mesh>();
    m->name = "lines";
    m->primitive = Mesh::Primitive::LINES;
    m->positions = segment_points;
    // Lines have no surface to face; the fixed upward normal only keeps this array as long as the
    // positions. No indices are set, so the points pair up in the order given.
    m->normals.assign(segment_points.size(), glm::vec3(0, 1, 0));
    return m;
}

}  // namespace solvane

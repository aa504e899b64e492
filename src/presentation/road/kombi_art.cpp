/*
 * Generates the kombi's geometry in code. Shape functions append coloured triangles to one builder
 * per surface, and finish turns each builder into an indexed mesh with a shared material. Models
 * are made on first request and kept, so later kombis add only nodes. In model space y is up with
 * the ground at 0, x runs across, and the windscreen faces +z. The traffic form is built without
 * wheels and needs rolling_wheels called after instantiate_at.
 */
#include "presentation/road/kombi_art.h"

#include <array>
#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>

#include "domain/maths.h"
#include "presentation/world/art.h"

namespace solvane {

namespace {

constexpr int WHEEL_SEGMENTS = 12;
// The wheel's lathe profile: (distance from the centre line, radius), inner shoulder to hub.
constexpr std::array<std::array<float, 2>, 6> WHEEL_PROFILE = {
    {{0.54f, 0.255f}, {0.57f, 0.286f}, {0.74f, 0.286f}, {0.77f, 0.254f}, {0.773f, 0.172f}, {0.78f, 0.0f}}};

// A triangle list being filled, and the material it will be drawn with.
struct SurfaceBuilder {
    float roughness;
    float metalness;
    // The three lists run in step: entry i of each describes one corner, and every three entries
    // make a triangle.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<Color> colors;
};

SurfaceBuilder surface(float roughness, float metalness) { return {roughness, metalness, {}, {}, {}}; }

// Front faces are counter-clockwise seen from outside, as everywhere in the game, and each
// vertex carries the normal that points toward `outside`.
void tri(SurfaceBuilder& s, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outside, const Color& tint) {
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    // Nothing is appended for a triangle without area, as its normal could not be computed.
    if (length <= 1e-9f) return;  // degenerate
    glm::vec3 n = cross / length;
    // Callers may give corners in either direction, since a normal facing away from the hint swaps
    // two of them. For (0,0,0), (0,1,0), (1,0,0) the normal is (0,0,-1), so a hint of (0,0,1)
    // triggers the swap. The hint only picks the side; the normal stored is the triangle's own.
    if (glm::dot(n, outside) <= 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    for (const glm::vec3& p : {a, b, c}) {
        s.positions.push_back(p);
        s.normals.push_back(n);
        s.colors.push_back(tint);
    }
}

// The corners must go round the outline, because the split runs from a to c. Each half has its own
// normal, so four corners that are not in one plane show a fold.
void quad(SurfaceBuilder& s, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outside, const Color& tint) {
    tri(s, a, b, c, outside, tint);
    tri(s, a, c, d, outside, tint);
}

glm::vec3 turn_z(glm::vec3 p, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// The size is the full extent, and the tilt turns the block about its own centre because the
// centre is added last.
void block(SurfaceBuilder& s, glm::vec3 centre, glm::vec3 size, const Color& tint, float tilt = 0.0f) {
    const glm::vec3 half = size * 0.5f;
    for (const glm::vec3 f : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                              glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        // Picks an axis lying in the face, so that the cross product gives the other one. For the
        // face (0,1,0), u is (1,0,0) and v is (0,0,-1).
        const glm::vec3 u = std::abs(f.x) < 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        const glm::vec3 v = glm::cross(f, u);
        auto corner = [&](glm::vec3 p) { return turn_z(p * half, tilt) + centre; };
        quad(s, corner(f - u - v), corner(f + u - v), corner(f + u + v), corner(f - u + v), turn_z(f, tilt), tint);
    }
}

// The outline of a bevelled rectangle at one height, as eight points.
std::array<glm::vec3, 8> ring(float x, float y, float near_z, float far_z, float b) {
    // Every ring lists its points in this same order, which lets body_shell join point i of one
    // ring to point i of the next. With x 0.65 and b 0.12 the first edge runs from -0.53 to 0.53.
    return {{{-x + b, y, near_z}, {x - b, y, near_z}, {x, y, near_z + b}, {x, y, far_z - b},
             {x - b, y, far_z}, {-x + b, y, far_z}, {-x, y, far_z - b}, {-x, y, near_z + b}}};
}

glm::vec3 wheel_point(float side, float axle_z, const std::array<float, 2>& profile, float angle) {
    // Angle 0 is the top of the wheel. The widest profile radius equals WHEEL_RADIUS, so at half a
    // turn the height is 0 and the tyre touches the ground.
    return {side * profile[0], TovrinKombiArt::WHEEL_RADIUS + profile[1] * std::cos(angle),
            axle_z + profile[1] * std::sin(angle)};
}

void wheel(SurfaceBuilder& tread, SurfaceBuilder& hub, float side, float axle_z) {
    const glm::vec3 flank(side, 0.0f, 0.0f);
    for (int k = 0; k < WHEEL_SEGMENTS; ++k) {
        const float a = 2.0f * PI * float(k) / WHEEL_SEGMENTS;
        const float b = 2.0f * PI * float(k + 1) / WHEEL_SEGMENTS;
        // The direction through the middle of the segment, half a step past its start, serves as
        // the outward hint for the tread.
        const glm::vec3 radial(0.0f, std::cos(a + PI / WHEEL_SEGMENTS), std::sin(a + PI / WHEEL_SEGMENTS));
        for (std::size_t j = 0; j + 1 < WHEEL_PROFILE.size(); ++j) {
            const glm::vec3 p0 = wheel_point(side, axle_z, WHEEL_PROFILE[j], a);
            const glm::vec3 p1 = wheel_point(side, axle_z, WHEEL_PROFILE[j], b);
            const glm::vec3 p2 = wheel_point(side, axle_z, WHEEL_PROFILE[j + 1], b);
            const glm::vec3 p3 = wheel_point(side, axle_z, WHEEL_PROFILE[j + 1], a);
            // The first three bands run around the tyre and face away from the axle. The fourth is
            // the sidewall and the fifth the hub, and both face sideways.
            if (j < 3) quad(tread, p0, p1, p2, p3, radial, TovrinKombiArt::RUBBER);
            else if (j == 3) quad(tread, p0, p1, p2, p3, flank, TovrinKombiArt::RUBBER);
            else quad(hub, p0, p1, p2, p3, flank, TovrinKombiArt::STEEL);  // its centre half is degenerate
        }
        // Every second segment gets a block, six per wheel. They sit just outside the hub's face,
        // at 0.782 against 0.78, and are not turned with the angle, since block tilts only about
        // z.
        if (k % 2 == 0)
            block(hub, wheel_point(side, axle_z, {0.782f, 0.116f}, a), {0.012f, 0.04f, 0.038f}, TovrinKombiArt::TRIM);
    }
}

// The surface as an indexed mesh, identical vertices merged, with a material of its own.
TovrinKombiArt::Surface finish(const SurfaceBuilder& s, const std::string& name,
                               std::map<std::pair<float, float>, MaterialRef>& materials) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    std::map<std::tuple<float, float, float, float, float, float, float, float, float>, std::uint32_t> seen;
    for (std::size_t i = 0; i < s.positions.size(); ++i) {
        const glm::vec3 &p = s.positions[i], &n = s.normals[i];
        const Color& c = s.colors[i];
        // Colour and normal belong to the key, so corners at one position stay separate where
        // faces meet at an edge or change colour. The match is exact, without tolerance.
        const auto key = std::make_tuple(p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b);
        // The size before the push is the index a new vertex will have. For a known key emplace
        // changes nothing and returns the earlier entry, whose index is used again.
        auto [it, added] = seen.emplace(key, std::uint32_t(mesh->positions.size()));
        if (added) {
            mesh->positions.push_back(p);
            mesh->normals.push_back(n);
            mesh->colors.push_back(c);
        }
        mesh->indices.push_back(it->second);
    }
    // Looking up an unknown pair creates an empty reference, filled just below. Later meshes with
    // exactly the same pair get the same material, so a change to it shows on all of them.
    MaterialRef& material = materials[{s.roughness, s.metalness}];
    if (!material) {
        material = std::make_shared<Material>();
        material->base_color = Color::hex(0xffffff);
        material->roughness = s.roughness;
        material->metalness = s.metalness;
    }
    return {mesh, material};
}

glm::vec3 horizontal(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    // A point on the centre line has no direction, and the zero vector avoids dividing by zero.
    return length > 0.0f ? v / length : glm::vec3(0.0f);
}

void body_shell(SurfaceBuilder& enamel) {
    // Five outlines from the sill to the roof. The window and stripe positions in side and ends
    // are set by hand to lie just outside these, so a change here means checking those too.
    const std::array<std::array<glm::vec3, 8>, 5> rings = {
        ring(0.65f, 0.39f, -1.57f, 1.51f, 0.12f), ring(0.75f, 0.53f, -1.68f, 1.67f, 0.14f),
        ring(0.75f, 1.01f, -1.68f, 1.67f, 0.13f), ring(0.66f, 1.73f, -1.57f, 1.28f, 0.12f),
        ring(0.58f, 1.84f, -1.48f, 1.16f, 0.14f)};
    const Color& white = TovrinKombiArt::WHITE;
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const Color band = r == 0 ? white.darkened(0.1f) : white;
        for (std::size_t i = 0; i < 8; ++i) {
            const std::size_t next = (i + 1) % 8;
            const auto& lower = rings[r];
            const auto& upper = rings[r + 1];
            // The rings surround the centre line, so the sum of an edge's two ends points outward.
            // For the first edge the x values cancel and leave (0,0,-1).
            quad(enamel, lower[i], lower[next], upper[next], upper[i], horizontal(lower[i] + lower[next]), band);
        }
    }
    const auto& top = rings.back();
    // Six triangles fanned from the first point cover the eight-sided roof.
    for (std::size_t i = 1; i <= 6; ++i) tri(enamel, top[0], top[i], top[i + 1], {0, 1, 0}, white.lightened(0.09f));
    block(enamel, {0.0f, 1.855f, -0.2f}, {0.87f, 0.028f, 1.68f}, white.darkened(0.04f));
}

void side(SurfaceBuilder& enamel, SurfaceBuilder& fittings, SurfaceBuilder& windows, SurfaceBuilder& silver,
          const Color& stripe, float s) {
    using K = TovrinKombiArt;
    const glm::vec3 out(s, 0.0f, 0.0f);
    const float starts[3] = {-1.39f, -0.62f, 0.15f};
    for (int i = 0; i < 3; ++i) {
        const bool front = i == 2;
        // The front window runs from 0.15 to 1.10 at its foot, but its frame ends at 0.87 at the
        // top.
        const float z0 = starts[i];
        const float z1 = z0 + (front ? 0.95f : 0.61f);
        const float e = front ? 0.23f : 0.0f;  // the front window's top follows the windscreen's slope
        const float g = front ? 0.25f : 0.04f;
        quad(fittings, {0.736f * s, 1.16f, z0}, {0.736f * s, 1.16f, z1}, {0.683f * s, 1.62f, z1 - e},
             {0.683f * s, 1.62f, z0}, out, K::TRIM);
        // The glass lies 0.003 further out than its frame and is smaller, so the frame shows as a
        // border and the two do not fight for the same depth.
        quad(windows, {0.739f * s, 1.2f, z0 + 0.035f}, {0.739f * s, 1.2f, z1 - 0.04f}, {0.686f * s, 1.58f, z1 - g},
             {0.686f * s, 1.58f, z0 + 0.035f}, out, K::GLASS.lightened(0.04f * float(i)));
    }
    // The one place the stripe colour enters the model. The strip's outer face is at 0.761,
    // against 0.75 for the body.
    block(enamel, {0.753f * s, 0.91f, -0.09f}, {0.016f, 0.09f, 3.05f}, stripe);
    block(fittings, {0.751f * s, 0.49f, -0.09f}, {0.026f, 0.055f, 3.0f}, K::TRIM);
    for (const float z : {-0.93f, -0.44f, 0.47f})
        block(fittings, {0.755f * s, 0.74f, z}, {0.014f, 0.31f, 0.015f}, K::TRIM.lightened(0.17f));
    block(fittings, {0.762f * s, 1.046f, 0.08f}, {0.025f, 0.034f, 0.16f}, K::TRIM);
    block(fittings, {0.754f * s, 1.255f, 1.07f}, {0.076f, 0.1f, 0.095f}, K::TRIM);
    block(silver, {0.762f * s, 1.266f, 1.018f}, {0.055f, 0.071f, 0.022f}, K::STEEL);
}

void ends(SurfaceBuilder& enamel, SurfaceBuilder& fittings, SurfaceBuilder& windows, SurfaceBuilder& silver) {
    using K = TovrinKombiArt;
    quad(fittings, {-0.6f, 1.06f, 1.65f}, {0.6f, 1.06f, 1.65f}, {0.54f, 1.65f, 1.35f}, {-0.54f, 1.65f, 1.35f}, {0, 0, 1},
         K::TRIM);
    // As on the sides, the glass is smaller than the frame and a few thousandths in front of its
    // slope.
    quad(windows, {-0.56f, 1.1f, 1.637f}, {0.56f, 1.1f, 1.637f}, {0.5f, 1.62f, 1.369f}, {-0.5f, 1.62f, 1.369f},
         {0, 0, 1}, K::GLASS);
    quad(windows, {0.56f, 1.18f, -1.662f}, {-0.56f, 1.18f, -1.662f}, {-0.51f, 1.63f, -1.605f}, {0.51f, 1.63f, -1.605f},
         {0, 0, -1}, K::GLASS.darkened(0.12f));
    block(fittings, {-0.14f, 1.12f, 1.627f}, {0.48f, 0.023f, 0.019f}, K::RUBBER, -0.09f);
    block(fittings, {0.0f, 1.4f, -1.638f}, {0.022f, 0.44f, 0.035f}, K::TRIM);
    // Both ends get the same bumper pieces, mirrored by the sign of z.
    for (const float e : {-1.0f, 1.0f}) {
        block(fittings, {0.0f, 0.47f, 1.66f * e}, {1.42f, 0.14f, 0.18f}, K::TRIM);
        block(enamel, {0.0f, 0.54f, 1.718f * e}, {1.2f, 0.07f, 0.079f}, K::WHITE.darkened(0.18f));
        block(silver, {0.0f, 0.661f, 1.72f * e}, {0.38f, 0.102f, 0.024f}, Color::hex(0xe2dfca));
    }
    for (int i = 0; i < 4; ++i)
        block(fittings, {0.0f, 0.75f + 0.045f * float(i), 1.678f}, {0.58f, 0.025f, 0.034f}, K::TRIM);
    for (const float x : {-0.53f, 0.53f}) {
        block(fittings, {x, 0.84f, 1.653f}, {0.36f, 0.23f, 0.11f}, K::TRIM);
        block(silver, {x, 0.88f, 1.715f}, {0.28f, 0.123f, 0.035f}, Color::hex(0xefece5));
        block(silver, {x, 0.77f, 1.713f}, {0.27f, 0.04f, 0.03f}, K::AMBER);
        // The factor moves the rear lamps outward, to 0.636 from the centre line against 0.53 in
        // front.
        block(silver, {x * 1.2f, 0.89f, -1.669f}, {0.15f, 0.27f, 0.082f}, K::RED);
        block(silver, {x * 1.2f, 0.81f, -1.714f}, {0.12f, 0.06f, 0.03f}, K::AMBER);
    }
}

}  // namespace

std::string TovrinKombiArt::mesh_key(const Color& stripe, bool traffic) {
    // The first six characters leave alpha out, so stripes that differ only in alpha share one
    // model. That agrees with instantiate_at, which builds with alpha 1.
    return TovrinArt::material_key(stripe, false).substr(0, 6) + (traffic ? "/traffic" : "");
}

TovrinKombiArt::Model TovrinKombiArt::build_mesh(const Color& stripe, bool fixed_wheels) {
    // Each roughness and metalness pair here is also the key of a shared material, so editing one
    // number moves that surface to another material.
    SurfaceBuilder enamel = surface(0.46f, 0.1f);
    SurfaceBuilder fittings = surface(0.77f, 0.03f);
    SurfaceBuilder windows = surface(0.34f, 0.17f);
    SurfaceBuilder silver = surface(0.55f, 0.22f);
    body_shell(enamel);
    for (const float s : {-1.0f, 1.0f}) {
        side(enamel, fittings, windows, silver, stripe, s);
        // Fixed wheels go into the fittings and silver surfaces, which adds no draw of their own
        // but leaves them unable to turn.
        if (fixed_wheels)
            for (const float z : AXLES) wheel(fittings, silver, s, z);
    }
    ends(enamel, fittings, windows, silver);
    return {finish(enamel, "kombi enamel", materials_), finish(fittings, "kombi fittings", materials_),
            finish(windows, "kombi windows", materials_), finish(silver, "kombi silver", materials_)};
}

Node* TovrinKombiArt::instantiate_at(Node* parent, const Color& stripe, bool traffic) {
    const std::string key = mesh_key(stripe, traffic);
    auto it = meshes_.find(key);
    // Only the first kombi of a stripe and form pays for the build. The wheels are left out
    // exactly when the traffic form is asked for.
    if (it == meshes_.end()) it = meshes_.emplace(key, build_mesh(stripe.with_alpha(1.0f), !traffic)).first;
    Node* kombi = parent->add<Node>();
    kombi->name = "kombi";
    for (const Surface& s : it->second) kombi->add<MeshInstance>(s.mesh, s.material)->cast_shadow = !traffic;
    return kombi;
}

const TovrinKombiArt::Model& TovrinKombiArt::rolling_mesh(int side) {
    auto it = rolling_.find(side);
    if (it != rolling_.end()) return it->second;
    SurfaceBuilder rubber = surface(0.78f, 0.02f);
    SurfaceBuilder rims = surface(0.53f, 0.22f);
    // Built with its axle at z 0, so one mesh per side serves both axles. The side is a multiplier
    // on the width and has to be -1 or 1.
    wheel(rubber, rims, float(side), 0.0f);
    // The reference returned stays valid as other sides are added, because a std::map does not
    // move its entries.
    return rolling_.emplace(side, Model{finish(rubber, "kombi tyre", materials_), finish(rims, "kombi rim", materials_)})
        .first->second;
}

// Each call adds four more pivots, so it should run once per kombi.
std::vector<Node*> TovrinKombiArt::rolling_wheels(Node* kombi) {
    std::vector<Node*> pivots;
    for (const int s : {-1, 1}) {
        const Model& wheel_mesh = rolling_mesh(s);
        for (const float z : AXLES) {
            Node* pivot = kombi->add<Node>();
            // The pivot stays on the centre line and the mesh carries the sideways offset, which a
            // turn about x leaves unchanged.
            pivot->position = {0.0f, WHEEL_RADIUS, z};
            for (const Surface& part : wheel_mesh) {
                auto* instance = pivot->add<MeshInstance>(part.mesh, part.material);
                instance->cast_shadow = false;
                instance->position.y = -WHEEL_RADIUS;  // the wheel's axle on the pivot
            }
            pivots.push_back(pivot);
        }
    }
    return pivots;
}

}  // namespace solvane

/*
 * Assembles the power-up models out of toolkit boxes, ellipsoids and cylinders, plus one torus
 * generated in the constructor and instanced by ring. pickup looks up a kind's tint and hands it
 * to the matching builder, while jet takes its tone from the caller and so can be built in another
 * colour. Parts go under the parent node in that node's own frame; placing, scaling and spinning
 * it is left to the caller. Mirrored pairs come from loops over side, -1 then 1, which flips
 * offsets and angles together.
 */
#include "presentation/road/power_art.h"

#include <cmath>

#include "content/road_items.h"
#include "domain/maths.h"
#include "presentation/world/art.h"

namespace solvane {

namespace {

constexpr bool GLOWING = true;

// A torus lying flat around the vertical axis, its tube spanning the ring's two radii.
MeshRef torus_mesh(float inner, float outer, int segments, int tube_segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "halo";
    // With radii 0.47 and 0.5 the middle of the tube runs at 0.485 and the tube is 0.015 thick to
    // each side.
    const float centre = (inner + outer) * 0.5f;
    const float tube = (outer - inner) * 0.5f;
    // Both loops run one step past the last segment, so the seam has its own vertices with u or v
    // at 1 instead of wrapping back to 0.
    for (int i = 0; i <= segments; ++i) {
        const float around = 2.0f * PI * float(i) / float(segments);
        const glm::vec3 out(std::sin(around), 0.0f, std::cos(around));
        for (int j = 0; j <= tube_segments; ++j) {
            const float a = 2.0f * PI * float(j) / float(tube_segments);
            // out and the vertical are perpendicular unit vectors, so this mix already has length
            // one and needs no normalising.
            const glm::vec3 normal = out * std::cos(a) + glm::vec3(0.0f, std::sin(a), 0.0f);
            m->positions.push_back(out * centre + normal * tube);
            m->normals.push_back(normal);
            m->uvs.push_back({float(i) / float(segments), float(j) / float(tube_segments)});
        }
    }
    const auto row = std::uint32_t(tube_segments + 1);
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < tube_segments; ++j) {
            // With rows of 7 vertices, i = 1 and j = 2 give a = 9 and b = 16, hence the triangles
            // 9, 16, 17 and 9, 17, 10.
            const std::uint32_t a = std::uint32_t(i) * row + std::uint32_t(j);
            const std::uint32_t b = a + row;
            // Counter-clockwise seen from outside the tube.
            m->indices.insert(m->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return m;
}

// A positive angle tips the top towards -x, so an angle multiplied by side mirrors the lean.
void roll(MeshInstance* part, float angle) { part->rotation.z = angle; }

}  // namespace

Color TovrinPowerArt::tint(Kind kind) {
    const std::uint32_t own = TovrinItems::lookup(kind, 0).tint;
    // A catalogue tint of 0 counts as no colour of its own, so pure black cannot be used as a
    // tint.
    return Color::hex(own != 0 ? own : TovrinItems::lookup(Kind::BOUNCE, 0).tint);
}

// The toolkit is held by reference and must outlive this object.
TovrinPowerArt::TovrinPowerArt(TovrinArt& art)
    : art_(art), halo_(torus_mesh(RING_INNER, RING_OUTER, RING_SEGMENTS, RING_TUBE_SEGMENTS)) {}

// The instance starts at scale 1, an outer radius of 0.5; callers resize the returned part, not
// the shared mesh.
MeshInstance* TovrinPowerArt::ring(Node* parent, glm::vec3 centre, const Color& color) {
    return art_.part(parent, halo_, centre, glm::vec3(1.0f), color, GLOWING);
}

void TovrinPowerArt::pickup(Node* parent, Kind kind) {
    switch (kind) {
        case Kind::MAGNET: magnet(parent, tint(kind)); break;
        case Kind::JETPACK: jet(parent, tint(kind)); break;
        case Kind::BOUNCE: shoes(parent, tint(kind)); break;
        default: break;
    }
}

void TovrinPowerArt::magnet(Node* parent, const Color& tone) {
    art_.box(parent, {0.0f, -0.16f, 0.0f}, {0.53f, 0.27f, 0.23f}, GRAPHITE);
    art_.ellipsoid(parent, {0.0f, -0.24f, 0.0f}, {0.56f, 0.21f, 0.28f}, Color::hex(0x277c8a));
    for (const float side : {-1.0f, 1.0f}) {
        // The prongs lean their tops inward; tip and glow strip sit in the prong's own frame.
        MeshInstance* prong = art_.box(parent, {0.235f * side, 0.06f, 0.0f}, {0.18f, 0.47f, 0.23f},
                                             Color::hex(0x36aaa7));
        roll(prong, 0.22f * side);
        // Sizes here are fractions of the prong: 1.08 of its 0.18 width is about 0.19, so the tip
        // overhangs slightly.
        art_.box(prong, {0.0f, 0.43f, 0.0f}, {1.08f, 0.25f, 1.03f}, CLOUD);
        art_.box(prong, {0.0f, 0.09f, 0.52f}, {0.4f, 0.5f, 0.085f}, tone, GLOWING);
    }
    art_.ellipsoid(parent, {0.0f, 0.065f, 0.0f}, {0.13f, 0.22f, 0.12f}, tone, GLOWING);
}

void TovrinPowerArt::shoes(Node* parent, const Color& tone) {
    for (const float side : {-1.0f, 1.0f}) {
        Node* shoe = TovrinArt::joint(parent, {0.2f * side, 0.0f, 0.05f * side});
        // The +z ends turn outwards, and the z offset above sets one shoe 0.1 in front of the
        // other.
        shoe->rotation.y = 0.14f * side;
        art_.ellipsoid(shoe, {0.0f, 0.04f, -0.07f}, {0.3f, 0.25f, 0.48f}, Color::hex(0x7349b9));
        art_.ellipsoid(shoe, {0.0f, 0.12f, 0.07f}, {0.27f, 0.34f, 0.26f}, GRAPHITE);
        art_.ellipsoid(shoe, {0.0f, -0.1f, -0.04f}, {0.32f, 0.11f, 0.52f}, CLOUD);
        art_.box(shoe, {0.0f, -0.15f, -0.03f}, {0.23f, 0.053f, 0.41f}, tone, GLOWING);
        art_.box(shoe, {0.0f, 0.08f, -0.2f}, {0.2f, 0.047f, 0.07f}, tone, GLOWING);
        art_.ellipsoid(shoe, {0.0f, -0.22f, 0.07f}, {0.18f, 0.09f, 0.16f}, GRAPHITE);
    }
}

void TovrinPowerArt::jet(Node* parent, const Color& tone) {
    art_.ellipsoid(parent, {0.0f, 0.0f, 0.0f}, {0.48f, 0.72f, 0.25f}, GRAPHITE);
    art_.ellipsoid(parent, {0.0f, 0.05f, 0.09f}, {0.3f, 0.52f, 0.14f}, JET_SHELL);
    // The count must match JET_RAINBOW. Bars 0.042 tall at steps of 0.061 leave gaps of 0.019.
    for (int b = 0; b < 6; ++b)
        art_.box(parent, {0.0f, 0.201f - 0.061f * float(b), 0.167f}, {0.22f, 0.042f, 0.026f}, JET_RAINBOW[b],
                       GLOWING);
    for (const float side : {-1.0f, 1.0f}) {
        // The pods lean their tops outward.
        Node* pod = TovrinArt::joint(parent, {0.3f * side, 0.0f, 0.01f});
        pod->rotation.z = -0.16f * side;
        art_.ellipsoid(pod, {0.0f, 0.035f, 0.0f}, {0.29f, 0.69f, 0.31f}, JET_SHELL);
        art_.cylinder(pod, {0.0f, -0.19f, 0.0f}, {0.29f, 0.13f, 0.29f}, CLOUD);
        art_.cylinder(pod, {0.0f, -0.28f, 0.0f}, {0.2f, 0.075f, 0.2f}, GRAPHITE);
        art_.ellipsoid(pod, {0.0f, 0.12f, 0.139f}, {0.09f, 0.3f, 0.07f}, tone, GLOWING);
        // The same six colours run down the outer flank, which side selects through the sign of x.
        for (int b = 0; b < 6; ++b)
            art_.box(pod, {0.142f * side, 0.224f - 0.053f * float(b), 0.0f}, {0.023f, 0.034f, 0.15f},
                           JET_RAINBOW[b], GLOWING);
    }
}

}  // namespace solvane

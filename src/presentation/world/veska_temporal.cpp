/*
 * Builds time effects as flat, glowing meshes and boxes under a rig, then shows and animates them
 * by phase. The constructor makes all the nodes once and display() afterwards changes just
 * visibility and transforms, so the stored pointers must stay valid as long as display() is
 * called. Positions are computed from the time passed in, not accumulated, so a phase can restart
 * or jump without a reset.
 */
#include "presentation/world/veska_temporal.h"

#include <algorithm>
#include <cmath>

#include "domain/maths.h"
#include "presentation/world/art.h"

namespace solvane {
namespace {



}  // namespace

MaterialRef VeskaTemporal::glow(const Color& color) {
    auto m = std::make_shared<Material>();
    m->base_color = color;
    m->blend = Material::Blend::ALPHA;
    m->unshaded = true;
    m->two_sided = true;
    return m;
}

MeshInstance* VeskaTemporal::band(Node* parent, float radius, float half_width, int count, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "band";
    const float inner = radius - half_width, outer = radius + half_width;
    for (int i = 0; i < count; ++i) {
        const double start = 2.0 * PI * i / count;
        // Slots are equal but every third dash is long: with a count of 24 a slot is 15 degrees, a
        // long dash 11.7 and a short one 5.1.
        const double dash = 2.0 * PI / count * (i % 3 == 0 ? 0.78 : 0.34);
        // Three straight pieces let a dash follow the curve of the ring.
        for (int piece = 0; piece < 3; ++piece) {
            const double a0 = start + dash * piece / 3.0, a1 = start + dash * (piece + 1) / 3.0;
            const auto first = std::uint32_t(mesh->positions.size());
            for (double a : {a0, a1}) {
                const float c = float(std::cos(a)), s = float(std::sin(a));
                mesh->positions.push_back({c * inner, s * inner, 0.0f});
                mesh->positions.push_back({c * outer, s * outer, 0.0f});
            }
            // The four vertices of a piece run inner and outer at a0, then inner and outer at a1.
            // The two triangles share the diagonal from first to first + 3, so a change in the
            // push order above must be matched here.
            mesh->indices.insert(mesh->indices.end(), {first, first + 2, first + 3, first, first + 3, first + 1});
        }
    }
    mesh->normals.assign(mesh->positions.size(), glm::vec3(0, 0, 1));
    auto* ring = parent->add<MeshInstance>(mesh, glow(color.with_alpha(0.54f)));
    ring->cast_shadow = false;
    return ring;
}

MeshRef VeskaTemporal::afterimage_mesh() {
    static const float points[8][3][2] = {
        {{-0.11f, 0.49f}, {0.14f, 0.51f}, {0.09f, 0.92f}},  {{-0.11f, 0.49f}, {0.09f, 0.92f}, {-0.22f, 0.79f}},
        {{0.01f, 0.54f}, {-0.07f, 0.03f}, {-0.34f, 0.2f}},  {{0.02f, 0.56f}, {0.39f, 0.13f}, {0.25f, 0.0f}},
        {{0.09f, 0.79f}, {0.31f, 0.62f}, {0.35f, 0.88f}},   {{-0.14f, 0.77f}, {-0.32f, 0.52f}, {-0.37f, 0.74f}},
        {{-0.07f, 0.9f}, {0.16f, 0.89f}, {0.17f, 1.13f}},   {{-0.07f, 0.9f}, {0.17f, 1.13f}, {-0.03f, 1.15f}},
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "afterimage";
    // The mesh has no indices: three positions in a row make a triangle, 24 in all.
    for (const auto& triangle : points)
        for (const auto& p : triangle) mesh->positions.push_back({p[0], p[1], 0.0f});
    mesh->normals.assign(mesh->positions.size(), glm::vec3(0, 0, 1));
    return mesh;
}

VeskaTemporal::VeskaTemporal(TovrinArt& art, Node* rig) {
    clock = TovrinArt::joint(rig, {0.0f, 1.07f, 0.34f});
    band(clock, 0.66f, 0.012f, 24, VIOLET);
    dial = TovrinArt::joint(clock, glm::vec3(0.0f));
    band(dial, 0.61f, 0.025f, 12, CYAN);

    trails = TovrinArt::joint(rig, glm::vec3(0.0f));
    // Both ghosts share this mesh, but each gets its own material for its colour.
    const MeshRef silhouette = afterimage_mesh();
    for (int i = 0; i < 2; ++i) {
        const float s = i == 0 ? -1.0f : 1.0f;
        const Color& colour = i == 0 ? VIOLET : CYAN;
        art.box(trails, {0.28f * s, 0.095f, 0.97f}, {0.025f, 0.018f, 1.68f}, colour, true);
        ghosts[std::size_t(i)] = trails->add<MeshInstance>(silhouette, glow(colour.with_alpha(0.15f)));
        ghosts[std::size_t(i)]->cast_shadow = false;
    }

    pulse = TovrinArt::joint(rig, {0.0f, 0.12f, 0.0f});
    Node* flat = TovrinArt::joint(pulse, glm::vec3(0.0f));
    // A quarter turn about x lays the rings, built in the xy plane, flat on the ground. It sits on
    // a child so that pulse itself carries just position and scale.
    flat->rotation.x = float(PI / 2);
    band(flat, 0.69f, 0.045f, 15, CYAN);
    band(flat, 0.91f, 0.027f, 12, VIOLET);

    motes = TovrinArt::joint(rig, glm::vec3(0.0f));
    for (int i = 0; i < 10; ++i)
        particles[std::size_t(i)] =
            art.box(motes, glm::vec3(0.0f), {0.035f, 0.057f, 0.015f}, i % 2 == 0 ? CYAN : VIOLET, true);

    // An empty phase matches none of the names, so the effects start hidden.
    display("", 0.0, false);
}

void VeskaTemporal::display(std::string_view phase, double time, bool reduced) {
    const bool showcase = phase == "showcase", running = phase == "running", rewind = phase == "rewind";
    const bool victory = phase == "victory", record = phase == "record";

    clock->visible = showcase || (record && time < 1.7 && !reduced);
    clock->position.z = showcase ? 0.34f : -0.42f;
    if (clock->visible) dial->rotation.z = reduced ? 0.0f : float(0.41 * time);

    trails->visible = running && !reduced;
    if (trails->visible) {
        for (int i = 0; i < 2; ++i) {
            // One pass takes half a second, and the second ghost runs 0.43 of a pass ahead. As p
            // goes from 0 to 1, z moves from 0.48 to 2.11 and the scale shrinks from 0.78 to 0.48.
            const double p = positive_fmod(2.0 * time + 0.43 * i, 1.0);
            MeshInstance* g = ghosts[std::size_t(i)];
            g->position = {float(-0.06 + 0.12 * i), 0.16f, float(0.48 + 1.63 * p)};
            g->scale = glm::vec3(float(0.78 - 0.3 * p));
        }
    }

    pulse->visible = rewind && !reduced;
    // The ring grows from 0.18 to 3.0 times its size in 0.85 seconds and then holds.
    if (pulse->visible) pulse->scale = glm::vec3(float(0.18 + 2.82 * std::clamp(time / 0.85, 0.0, 1.0)));

    motes->visible = (victory || record) && time < 1.6 && !reduced;
    if (motes->visible) {
        for (int i = 0; i < 10; ++i) {
            // Sparks stand 36 degrees apart, and adding the time turns them all by one radian a
            // second while the radius widens.
            const double a = 2.0 * PI * i / 10.0 + time;
            const double r = 0.32 + 0.62 * time;
            MeshInstance* m = particles[std::size_t(i)];
            // The index modulo 3 gives climbing speeds of 0.6, 0.83 and 1.06, which spreads the
            // sparks in height.
            m->position = {float(r * std::cos(a)), float(0.55 + time * (0.6 + 0.23 * (i % 3))), float(r * std::sin(a))};
            m->rotation.z = float(a);
        }
    }
}

}  // namespace solvane

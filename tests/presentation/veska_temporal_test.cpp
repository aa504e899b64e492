/*
 * Drives a VeskaTemporal hung under a bare Node through display(phase, time, reduced), then reads
 * back the visibility and transforms of its nodes. The tests that call display build their own
 * rig, art and effect, and several call it repeatedly on the same effect, so each call has to
 * overwrite what the one before left. The remaining tests measure the meshes of the static
 * builders and walk the rig for shadow flags.
 */
#include <gtest/gtest.h>

#include "presentation/world/art.h"
#include "presentation/world/veska_temporal.h"

namespace solvane {
namespace {

// The table rows and shown() fill these fields by position, so a change in their order must be
// made in all three places.
struct Shown { bool clock, trails, pulse, motes; };

Shown shown(VeskaTemporal& v) { return {v.clock->visible, v.trails->visible, v.pulse->visible, v.motes->visible}; }

TEST(VeskaTemporal, WhatEachPhaseShows) {
    struct Case { const char* phase; double time; bool reduced; Shown expected; };
    // Reduced motion keeps the clock on the showcase and hides all four in the other phases tried
    // with it. In the record phase the motes end before the clock: at 1.65 only the clock is left,
    // at 1.7 neither.
    const Case cases[] = {
        {"showcase", 3.0, false, {true, false, false, false}},  {"showcase", 3.0, true, {true, false, false, false}},
        {"running", 1.0, false, {false, true, false, false}},   {"running", 1.0, true, {false, false, false, false}},
        {"rewind", 0.2, false, {false, false, true, false}},    {"rewind", 0.2, true, {false, false, false, false}},
        {"victory", 1.0, false, {false, false, false, true}},   {"victory", 1.6, false, {false, false, false, false}},
        {"record", 1.0, false, {true, false, false, true}},     {"record", 1.65, false, {true, false, false, false}},
        {"record", 1.7, false, {false, false, false, false}},   {"record", 1.0, true, {false, false, false, false}},
        {"", 0.0, false, {false, false, false, false}},         {"paused", 1.0, false, {false, false, false, false}},
    };
    // Locals are destroyed in reverse order, so the effect goes before the art and the node it was
    // built from.
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    // One effect runs through all rows, so a flag left on by an earlier phase fails the next row:
    // the showcase turns the clock on and running must turn it off.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + " " + std::to_string(c.time) + (c.reduced ? " reduced" : ""));
        v.display(c.phase, c.time, c.reduced);
        const Shown s = shown(v);
        EXPECT_EQ(s.clock, c.expected.clock);
        EXPECT_EQ(s.trails, c.expected.trails);
        EXPECT_EQ(s.pulse, c.expected.pulse);
        EXPECT_EQ(s.motes, c.expected.motes);
    }
}

TEST(VeskaTemporal, HaloSitsBehindOnTheShowcaseAndInFrontOtherwise) {
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    v.display("showcase", 2.0, false);
    EXPECT_FLOAT_EQ(v.clock->position.z, 0.34f);
    EXPECT_NEAR(v.dial->rotation.z, 0.82f, 1e-6f);
    // Same phase and time as before, now reduced: the dial must return from 0.82 to 0, not merely
    // stop turning.
    v.display("showcase", 2.0, true);
    EXPECT_FLOAT_EQ(v.dial->rotation.z, 0.0f);
    v.display("record", 0.5, false);
    EXPECT_FLOAT_EQ(v.clock->position.z, -0.42f);
}

TEST(VeskaTemporal, GhostsStreamBehind) {
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    v.display("running", 0.0, false);
    EXPECT_NEAR(v.ghosts[0]->position.z, 0.48f, 1e-5f);
    EXPECT_NEAR(v.ghosts[0]->scale.x, 0.78f, 1e-5f);
    // The second ghost sits further along z than the first (1.1809 against 0.48), is smaller
    // (0.651 against 0.78) and is shifted sideways.
    EXPECT_NEAR(v.ghosts[1]->position.z, 1.1809f, 1e-5f);
    EXPECT_NEAR(v.ghosts[1]->scale.x, 0.651f, 1e-5f);
    EXPECT_NEAR(v.ghosts[1]->position.x, 0.06f, 1e-6f);
}

TEST(VeskaTemporal, PulseSpreadsToThreeTimes) {
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    // The spread is complete at 0.85, and the later time 2.0 shows that it holds at 3 and does not
    // grow on.
    for (double t : {0.85, 2.0}) {
        v.display("rewind", t, false);
        EXPECT_NEAR(v.pulse->scale.x, 3.0f, 1e-5f);
    }
    // Stepping back to zero on the same effect shows that the scale follows the given time and is
    // not built up from call to call.
    v.display("rewind", 0.0, false);
    EXPECT_NEAR(v.pulse->scale.x, 0.18f, 1e-6f);
}

TEST(VeskaTemporal, MotesClimbInASpiral) {
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    v.display("victory", 1.0, false);
    // Mote 2: angle 2π·2/10 + 1, radius 0.94, rising at 0.6 + 0.23·2.
    const double a = 2 * 3.14159265358979 * 0.2 + 1.0;
    // The angle is about 2.257 radians, which puts the mote near x = -0.595 and z = 0.727.
    EXPECT_NEAR(v.particles[2]->position.x, 0.94 * std::cos(a), 1e-5);
    // A start height of 0.55 plus one unit of time at speed 1.06 gives 1.61.
    EXPECT_NEAR(v.particles[2]->position.y, 0.55 + 1.06, 1e-5);
    EXPECT_NEAR(v.particles[2]->position.z, 0.94 * std::sin(a), 1e-5);
    EXPECT_NEAR(v.particles[2]->rotation.z, a, 1e-5);
}

TEST(VeskaTemporal, BandDashes) {
    Node parent;
    MeshInstance* ring = VeskaTemporal::band(&parent, 0.66f, 0.012f, 24, VeskaTemporal::VIOLET);
    // 24 dashes of three quads, each quad two triangles: 144 in all.
    EXPECT_EQ(ring->mesh->triangle_count(), 24u * 3u * 2u);
    EXPECT_TRUE(ring->material->transparent());
    EXPECT_TRUE(ring->material->two_sided);
    EXPECT_TRUE(ring->material->unshaded);
    EXPECT_NEAR(ring->material->base_color.a, 0.54f, 1e-6f);
    for (const glm::vec3& p : ring->mesh->positions) {
        EXPECT_FLOAT_EQ(p.z, 0.0f);
        // Each point lies on the inner or the outer edge, 0.66 minus or plus 0.012.
        const float r = std::hypot(p.x, p.y);
        EXPECT_TRUE(std::abs(r - 0.648f) < 1e-4f || std::abs(r - 0.672f) < 1e-4f) << r;
    }
    // Slot 0 is long (0.78 of 15°), slot 1 short (0.34): the last point of each dash's arc.
    const auto& ps = ring->mesh->positions;
    // Quads take four points each, so quad 2 ends dash 0 and quad 5 ends dash 1. Their arcs end at
    // 15° · 0.78 = 11.7° and 15° · 1.34 = 20.1°.
    EXPECT_NEAR(std::atan2(ps[2 * 4 + 3].y, ps[2 * 4 + 3].x), 2 * 3.14159265 / 24 * 0.78, 1e-4);
    EXPECT_NEAR(std::atan2(ps[5 * 4 + 3].y, ps[5 * 4 + 3].x), 2 * 3.14159265 / 24 * (1 + 0.34), 1e-4);
}

TEST(VeskaTemporal, NothingCastsShadows) {
    Node rig;
    TovrinArt art;
    VeskaTemporal v(art, &rig);
    rig.visit([](Node& n) {
        // The cast below is valid only for mesh nodes, so the kind is tested first.
        if (n.kind() == Node::Kind::MESH) {
            EXPECT_FALSE(static_cast<MeshInstance&>(n).cast_shadow);
        }
    });
    EXPECT_EQ(VeskaTemporal::afterimage_mesh()->triangle_count(), 8u);
}

}  // namespace
}  // namespace solvane

/*
 * Checks the street in two halves. The StreetRules tests call static functions of TovrinStreet
 * with plain numbers, and StreetBatch merges a small hand-built row. The StreetScene tests build a
 * street on the assets, drive it with showcase, follow, layout, lineup or drag_view, and read back
 * camera, nodes and fog. One scale runs through the expected numbers: plan metres times 0.84 give
 * scene metres, so a stretch of 26 becomes 21.84.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "content/heroes.h"
#include "content/road_items.h"
#include "presentation/world/art.h"
#include "presentation/world/street.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

constexpr double PI = 3.14159265358979;

// Nine tiles stand 21 apart, so the belt is 189 long. Tile 8 shows the open upper end: it starts
// at 37, a distance of 5 would bring it to 42, and 42 − 189 gives −147.
TEST(StreetRules, TilesWrapOverNineTiles) {
    const double at_zero[9] = {-131, -110, -89, -68, -47, -26, -5, 16, 37};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(TovrinStreet::tile_z(0.0, i), at_zero[i], 1e-9) << i;
    EXPECT_NEAR(TovrinStreet::tile_z(5.0, 8), -147.0, 1e-9);
    // Any distance, also one scrolled back, keeps every tile in [−147, 42).
    for (double d : {-30.0, 0.0, 188.9, 1234.5}) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_GE(TovrinStreet::tile_z(d, i), -147.0);
            EXPECT_LT(TovrinStreet::tile_z(d, i), 42.0);
        }
    }
}

// The lead of the scenery over the distance run is 0 up to 650, 10.125 at 1100, 54 at 1550 and 108
// at 2000. From 1550 on it thus gains 54 per 450 metres, a slope of 1.12.
TEST(StreetRules, SceneryPullsAheadPast650Metres) {
    const std::pair<double, double> cases[] = {{0, 0}, {650, 650}, {1100, 1110.125}, {1550, 1604}, {2000, 2108}};
    for (const auto& [d, expected] : cases) EXPECT_NEAR(TovrinStreet::scenery_distance(d), expected, 1e-9) << d;
    // The ramp meets the straight part with equal slope.
    const double h = 1e-4;
    const double below = (TovrinStreet::scenery_distance(1550) - TovrinStreet::scenery_distance(1550 - h)) / h;
    const double above = (TovrinStreet::scenery_distance(1550 + h) - TovrinStreet::scenery_distance(1550)) / h;
    EXPECT_NEAR(below, above, 1e-3);
}

// The window is [−235, 25) in plan metres, 260 long, and is scaled by 0.84 after wrapping: 25 is
// already outside, becomes −235 and lands at −197.4, while −26 stays inside and becomes −21.84.
TEST(StreetRules, WrapKeepsSceneryBetweenTheFarEndAndBehindTheCamera) {
    EXPECT_NEAR(TovrinStreet::wrap_street(0.0), 0.0, 1e-9);
    EXPECT_NEAR(TovrinStreet::wrap_street(-26.0), -21.84, 1e-5);
    EXPECT_NEAR(TovrinStreet::wrap_street(25.0), (25.0 - 260.0) * 0.84, 1e-4);
    for (double z = -600; z < 600; z += 7.3) {
        EXPECT_GE(TovrinStreet::wrap_street(z), -197.4 - 1e-4);
        EXPECT_LT(TovrinStreet::wrap_street(z), 21.0);
    }
}

// People are scaled and pulled 1.32 toward the road: 9 * 0.84 − 1.32 = 6.24. A kombi does not
// follow that sum, which would give 3.72 for x = 6; it goes to the lane at 3.75 on its own side.
TEST(StreetRules, PlacesKombisOnTheRoadAndPeopleOnThePavement) {
    V1PlanEntry kombi;
    kombi.kind = "kombi";
    kombi.x = 6.0;
    EXPECT_FLOAT_EQ(TovrinStreet::side_position(kombi, 0.0, 0.0).x, 3.75f);
    kombi.x = -6.0;
    kombi.vz = -2.0;
    const float later = TovrinStreet::side_position(kombi, 0.0, 1.0).z;
    EXPECT_NEAR(later - TovrinStreet::side_position(kombi, 0.0, 0.0).z, -1.68, 1e-5);
    EXPECT_FLOAT_EQ(TovrinStreet::side_position(kombi, 0.0, 0.0).x, -3.75f);

    V1PlanEntry person;
    person.kind = "person";
    person.x = 9.0;
    const glm::vec3 at = TovrinStreet::side_position(person, 0.0, 0.0);
    EXPECT_NEAR(at.x, 6.24, 1e-5);
    EXPECT_GT(at.x, 5.29);
    EXPECT_LT(at.x, 7.67);
    EXPECT_FLOAT_EQ(at.y, 0.1f);
    person.x = -9.0;
    EXPECT_NEAR(TovrinStreet::side_position(person, 0.0, 0.0).x, -6.24, 1e-5);
}

// The border between rows 0 and 1 lies between −1.9 and −2.1. Places beyond the ends are clamped,
// so 60 stays in row 0 and −400 in row 9.
TEST(StreetRules, FacadesGoToTheRowOfTheirStretch) {
    struct Case {
        double z;
        int region;
    };
    for (const Case c : {Case{20.0, 0}, Case{-1.9, 0}, Case{-2.1, 1}, Case{-230.0, 9}, Case{60.0, 0}, Case{-400.0, 9}})
        EXPECT_EQ(TovrinStreet::row_region(c.z), c.region) << c.z;
    // Moved toward the road; the row's own place adds −21.84 per region.
    const glm::vec3 left = TovrinStreet::facade_offset(-14.0, -30.0);
    EXPECT_NEAR(left.x, -14.0 * 0.84 + 1.32, 1e-5);
    // z = −30 belongs to row 2, which stands at wrap_street(−52) = −43.68. The offset is relative
    // to that row, so it has to be 18.48 for the sum to reach −30 * 0.84 = −25.2.
    EXPECT_NEAR(left.z + TovrinStreet::wrap_street(-26.0 * 2), -30.0 * 0.84, 1e-4);
    EXPECT_FLOAT_EQ(TovrinStreet::facade_offset(0.0, 0.0).x, 0.0f);
}

// A swap depends on the place as well as the text. ORENA HARDWARE changes at negative x but not at
// positive x; KOVA MOTOR SPARES changes at positive x with z = −10, but not at −16 and not on the
// other side.
TEST(StreetRules, OneHardwareSignIsSwapped) {
    struct Case {
        const char* text;
        double x, z;
        bool swapped;
    };
    const Case cases[] = {{"ORENA HARDWARE", -12, -100, true},   {"ORENA HARDWARE", 12, -100, false},
                          {"KOVA MOTOR SPARES", 12, -10, true},  {"KOVA MOTOR SPARES", 12, -16, false},
                          {"KOVA MOTOR SPARES", -12, -10, false}, {"TUCK SHOP", -12, 0, false}};
    for (const Case& c : cases) {
        const auto swap = TovrinStreet::swapped_sign(c.text, c.x, c.z);
        EXPECT_EQ(swap.has_value(), c.swapped) << c.text << " " << c.x << " " << c.z;
        if (swap) {
            EXPECT_EQ(*swap, "SIMVA HARDWARE");
        }
    }
}

TEST(StreetRules, PortraitKombisLoopBothWays) {
    EXPECT_NEAR(TovrinStreet::portrait_kombi_z(0, 0.0), 6.0, 1e-9);
    EXPECT_NEAR(TovrinStreet::portrait_kombi_z(1, 0.0), 8.5, 1e-9);
    EXPECT_NEAR(TovrinStreet::portrait_kombi_z(0, 1.0) - TovrinStreet::portrait_kombi_z(0, 0.0), -4.9, 1e-9);
    for (double t = 0; t < 100; t += 3.1) {
        EXPECT_GE(TovrinStreet::portrait_kombi_z(3, t), -102.0);
        EXPECT_LT(TovrinStreet::portrait_kombi_z(3, t), 114.0);
    }
}

// Parts count as alike when shape and cast_shadow agree; colour does not matter. Here the red and
// green boxes merge, the blue one differs by its shadow and has no partner, and the ball differs
// by its shape.
TEST(StreetBatch, MergesAlikePartsAndKeepsTheRest) {
    TovrinArt art;
    const MaterialRef plain = std::make_shared<Material>();
    Node row;
    art.box(&row, {1, 0, 0}, {1, 1, 1}, Color::hex(0xff0000))->cast_shadow = true;
    art.box(&row, {2, 0, 0}, {1, 1, 1}, Color::hex(0x00ff00))->cast_shadow = true;
    art.box(&row, {3, 0, 0}, {1, 1, 1}, Color::hex(0x0000ff))->cast_shadow = false;
    art.ellipsoid(&row, {4, 0, 0}, {1, 1, 1}, Color::hex(0x00ff00));
    TovrinStreet::batch(&row, plain);
    int batches = 0, meshes = 0;
    for (const auto& child : row.children()) {
        if (child->kind() == Node::Kind::BATCH) {
            const auto& b = static_cast<const Batch&>(*child);
            ++batches;
            ASSERT_EQ(b.transforms.size(), 2u);
            EXPECT_EQ(b.colors[0], Color::hex(0xff0000));
            EXPECT_EQ(b.colors[1], Color::hex(0x00ff00));
            // Column 3 of the matrix holds the translation, so this is the x = 2 of the green box:
            // instances keep the order of the children.
            EXPECT_FLOAT_EQ(b.transforms[1][3][0], 2.0f);
            EXPECT_TRUE(b.cast_shadow);
            EXPECT_EQ(b.material, plain);  // the colours ride on the instances
        }
        if (child->kind() == Node::Kind::MESH) ++meshes;
    }
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(meshes, 2);  // the box without shadow and the ball stay as they were
}

// Members are built in this order and destroyed in reverse, so the assets and the scene outlive
// the street that works on them. Each test gets a fresh fixture, so camera moves do not leak into
// the next one.
class StreetScene : public ::testing::Test {
protected:
    TovrinAssets assets{SOLVANE_TEST_BUILD_DIR};
    Scene scene;
    TovrinStreet street{assets, scene};
};

TEST_F(StreetScene, SetupPutsTheCameraInItsHomePlace) {
    const glm::vec3 eye{3.83f * std::sin(0.37f), 1.22f, -3.83f * std::cos(0.37f)};
    EXPECT_LT(glm::length(scene.camera.position - eye), 1e-4f);
    EXPECT_TRUE(street.showcase_corner->visible);
    EXPECT_FALSE(street.shop_stage->visible);
    EXPECT_FLOAT_EQ(scene.environment.fog.start, 31.0f);
    // One frame of 1/60 s after the start: kombi 0 leaves z = 6 toward −z, kombi 1 leaves 8.5 toward +z.
    ASSERT_GE(street.traffic.size(), 2u);
    EXPECT_NEAR(street.traffic[0].node->position.x, -3.76, 1e-5);
    EXPECT_NEAR(street.traffic[0].node->position.z, 6.0 - 4.9 / 60.0, 1e-4);
    EXPECT_NEAR(street.traffic[0].node->rotation.y, PI, 1e-5);
    EXPECT_NEAR(street.traffic[1].node->position.x, 3.76, 1e-5);
    EXPECT_NEAR(street.traffic[1].node->position.z, 8.5 + 5.5 / 60.0, 1e-4);
}

// named counts the slot names that the plan really has at x <= 0, each once thanks to the break,
// so the test follows the plan instead of assuming all five.
TEST_F(StreetScene, TheCornerShowsEachSlotShopOnBothSides) {
    const char* slots[] = {"TUCK SHOP", "FRESH BAKERY", "FRUIT & VEG", "PHONE REPAIRS", "BARBER SHOP"};
    int named = 0;
    for (const char* name : slots)
        for (const V1PlanEntry& e : assets.models().street_data().plan)
            if (e.kind == "shop" && e.x <= 0 && !e.sign.empty() && e.sign.front() == name) {
                ++named;
                break;
            }
    int shops = 0;
    for (const auto& child : street.showcase_corner->children())
        shops += child->kind() == Node::Kind::GROUP && child->scale == TovrinStreet::SIDE_SCALE;
    EXPECT_GT(named, 0);
    EXPECT_EQ(shops, 2 * named);
}

// A second argument of 1.0 puts the camera right on the orbit: radius 3.83, angle 0.22, height
// 1.52. Huge drags in both directions then find the limits, 0.8 and −0.74 for orbit.x and heights
// of 1.16 and 2.04.
TEST_F(StreetScene, ShowcaseEasesTowardTheOrbitAndDragIsBounded) {
    street.showcase(1.0, 7.0 / 60.0, false, 1.0 / 60.0, false, true);
    const float before = glm::length(scene.camera.position - glm::vec3(0, 1.52f, 0));
    street.showcase(1.0, 1.0, false, 1.0 / 60.0, false, true);
    const glm::vec3 home{3.83f * std::sin(0.22f), 1.52f, -3.83f * std::cos(0.22f)};
    EXPECT_LT(glm::length(scene.camera.position - home), 1e-4f);
    EXPECT_GT(before, 0.0f);
    street.drag_view({-10000.0f, -10000.0f});
    EXPECT_FLOAT_EQ(street.orbit.x, 0.8f);
    street.showcase(1.0, 1.0, false, 1.0 / 60.0, false, true);
    EXPECT_NEAR(scene.camera.position.y, 1.16f, 1e-5);
    street.drag_view({10000.0f, 10000.0f});
    EXPECT_FLOAT_EQ(street.orbit.x, -0.74f);
    street.showcase(1.0, 1.0, false, 1.0 / 60.0, false, true);
    EXPECT_NEAR(scene.camera.position.y, 2.04f, 1e-5);
}

TEST_F(StreetScene, LayoutAtZeroPutsRowsAtTheirPlanPlaces) {
    street.layout(0.0);
    // Each row stands 26 plan metres after the one before, and 26 * 0.84 = 21.84. Row 9 at −196.56
    // is just inside the wrap limit of −197.4, so nothing wraps yet.
    for (int i = 0; i < TovrinStreet::ROWS; ++i) EXPECT_NEAR(street.shop_rows[i]->position.z, -21.84 * i, 1e-4);
    street.course_shift = 26.0;
    street.layout(0.0);
    EXPECT_NEAR(street.shop_rows[1]->position.z, 0.0, 1e-4);
    // Kombis and people far ahead or behind are hidden.
    for (const auto& kombi : street.traffic)
        EXPECT_EQ(kombi.node->visible, kombi.node->position.z > -55 && kombi.node->position.z < 13);
}

// Merging has to pay off here. The lower bound on parts keeps an empty plan from passing; with 301
// parts the integer division would allow at most 99 drawables.
TEST_F(StreetScene, TheWholeStreetCostsFewDrawables) {
    int drawables = 0;
    for (Node* row : street.shop_rows)
        for (const auto& child : row->children())
            drawables += child->kind() == Node::Kind::MESH || child->kind() == Node::Kind::BATCH;
    std::size_t parts = 0;
    for (const V1PlanEntry& e : assets.models().street_data().plan) parts += e.parts.size();
    EXPECT_GT(parts, 300u);
    EXPECT_LT(drawables, int(parts) / 3);
}

TEST_F(StreetScene, EveryStretchLooksOverATownOnBothSides) {
    // From the Sky Jet the street must not be one row of buildings on an empty plain: every
    // stretch has houses and trees in the yards behind the front row and in the street beyond.
    struct Depth {
        int back = 0, beyond = 0, trees = 0;
    };
    // operator[] makes a zero Depth for a key not yet seen, so a stretch without any entry fails
    // the checks below instead of being skipped.
    std::map<std::pair<int, int>, Depth> stretches;  // (row, side)
    for (const V1PlanEntry& e : assets.models().street_data().plan) {
        if (e.kind == "person" || e.kind == "kombi") continue;
        // The 16 subtracted moves the borders: an entry at z = 13.9 becomes −2.1 and already
        // counts for row 1.
        Depth& d = stretches[{TovrinStreet::row_region(e.z - 16.0), e.x < 0 ? -1 : 1}];
        const double out = std::abs(e.x);
        // Trees are counted first, at any distance, and so do not also pass as houses. Other
        // entries up to 20 from the middle count for neither depth.
        if (e.kind == "tree") ++d.trees;
        else if (out > 20.0 && out < 30.0) ++d.back;
        else if (out >= 30.0) ++d.beyond;
    }
    for (int row = 0; row < 10; ++row)
        for (int side : {-1, 1}) {
            const Depth& d = stretches[{row, side}];
            EXPECT_GE(d.back, 2) << row << " " << side;
            EXPECT_GE(d.beyond, 1) << row << " " << side;
            EXPECT_GE(d.trees, 2) << row << " " << side;
        }
}

// Looks for the material itself, by pointer, so sign_material has to give the same object for the
// same text. Batches are searched too, since merging may have taken the sign's mesh.
TEST_F(StreetScene, TheSwappedSignShowsOnItsShop) {
    const MaterialRef swapped = assets.models().sign_material("SIMVA HARDWARE");
    int shown = 0;
    for (Node* row : street.shop_rows)
        row->visit([&](Node& n) {
            if (n.kind() == Node::Kind::MESH) {
                shown += static_cast<MeshInstance&>(n).material == swapped;
            } else if (n.kind() == Node::Kind::BATCH) {
                shown += static_cast<Batch&>(n).material == swapped;
            }
        });
    bool plan_has_it = false;
    for (const V1PlanEntry& e : assets.models().street_data().plan)
        for (const V1Part& p : e.parts) plan_has_it |= e.x < 0 && p.sign_text == "ORENA HARDWARE";
    ASSERT_TRUE(plan_has_it);
    EXPECT_GT(shown, 0);
}

TEST_F(StreetScene, FollowSnapsWithOneSecondAndHonoursSteadyAndDebug) {
    TovrinRunner runner(3, TovrinItems::looks());
    runner.x = 2.1;
    runner.time = 0.1;
    street.hero_box->visible = true;
    street.follow(runner, 1.0, true, false);
    EXPECT_LT(glm::length(scene.camera.position - glm::vec3(0.52f * 2.1f, 4.75f, 7.55f)), 1e-4f);
    EXPECT_LT(glm::length(street.camera_target - glm::vec3(0.64f * 2.1f, 0.36f, -5.6f)), 1e-4f);
    EXPECT_FALSE(street.hero_box->visible);
    EXPECT_FALSE(street.showcase_corner->visible);
    EXPECT_FLOAT_EQ(scene.environment.fog.start, 58.0f);
    street.follow(runner, 1.0, false, true);
    // Without steady a bob is added: at time 0.1 the sine's argument is 1.3, which lifts the eye
    // by about 0.024.
    EXPECT_NEAR(scene.camera.position.y, 4.75 + 0.025 * std::sin(1.3), 1e-5);
    EXPECT_TRUE(street.hero_box->visible);
}

// The first follow settles the camera at height 4.75. From there a blend of 0.001 toward 26 would
// add just 0.02, so a height above 22 shows that the climb of 18 is not smoothed.
TEST_F(StreetScene, FullFlightFramesTheJetFromAbove) {
    TovrinRunner runner(3, TovrinItems::looks());
    street.follow(runner, 1.0, true, false);
    runner.power_kind = TovrinEncounter::Kind::JETPACK;
    runner.power_end = runner.distance + 100.0;
    runner.y = 18.0;
    ASSERT_TRUE(runner.power_active(TovrinEncounter::Kind::JETPACK));
    // The climb is applied before smoothing: even a tiny blend keeps the runner framed.
    street.follow(runner, 0.001, true, false);
    EXPECT_GT(scene.camera.position.y, 18.0f + 4.0f);
    street.follow(runner, 1.0, true, false);
    EXPECT_LT(glm::length(scene.camera.position - glm::vec3(0.0f, 26.0f, 16.0f)), 1e-4f);
}

// The catalogue is a ring: the neighbour before the first hero is the last one, and the neighbour
// after the last is the first. lineup prepares the figures; the arguments of showcase decide
// whether they are seen.
TEST_F(StreetScene, LineupShowsTheCatalogueNeighboursDimmed) {
    const auto& all = TovrinHeroes::ALL;
    street.lineup(0);
    ASSERT_EQ(street.neighbours.size(), 2u);
    EXPECT_EQ(street.neighbours[0]->clothes.id, all[all.size() - 1].id);
    EXPECT_EQ(street.neighbours[1]->clothes.id, all[1].id);
    EXPECT_DOUBLE_EQ(street.neighbours[0]->portrait_light, 0.4);
    EXPECT_DOUBLE_EQ(street.neighbours[1]->portrait_light, 0.4);
    street.lineup(int(all.size()) - 1);
    EXPECT_EQ(street.neighbours[1]->clothes.id, all[0].id);
    EXPECT_EQ(street.neighbours[0]->clothes.id, all[all.size() - 2].id);
    street.showcase(0.0, 1.0, false, 1.0 / 60.0, true, false);
    EXPECT_TRUE(street.neighbours[0]->node->visible);
    EXPECT_TRUE(street.shop_stage->visible);
    EXPECT_FLOAT_EQ(street.neighbours[0]->node->position.y, 0.0f);
    street.showcase(0.0, 1.0);
    EXPECT_FALSE(street.neighbours[0]->node->visible);
}

}  // namespace
}  // namespace solvane

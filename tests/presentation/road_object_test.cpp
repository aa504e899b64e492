/*
 * Checks how encounters on the track become views on the road: what a view is built from, how
 * drawing places, scales and animates it, and how a pool lends views out. A view is built once for
 * a kind and look, then drawn with whichever encounter it currently stands for, so state left from
 * an earlier encounter must not show. Most tests change the runner's time or an encounter's
 * distance and read the nodes after a draw. The caption rule is asked directly, since it depends
 * on the whole track and not on one view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/road_items.h"
#include "presentation/road/hwindi.h"
#include "presentation/road/power_art.h"
#include "presentation/road/road_object.h"
#include "presentation/road/road_view_pool.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

using Kind = TovrinEncounter::Kind;
// The travelled distance is not zero, so a view placed by its absolute position on the course
// instead of relative to the runner would fail.
constexpr double TRAVEL = 100.0, SPEED = 10.0;

// The views read the catalogue and street data from the build's asset folder.
class RoadObject : public ::testing::Test {
protected:
    void SetUp() override {
        // The track is emptied so that captions and pool counts depend on nothing but the
        // encounters a test puts there.
        runner.track.clear();
        runner.distance = TRAVEL;
        runner.speed = SPEED;
        runner.time = 0.0;
    }
    // The root keeps the view, so the reference stays good for the whole test, and views made in a
    // loop pile up under it.
    TovrinRoadObject& view(Kind kind, int variant = 0) {
        auto* v = root.add<TovrinRoadObject>(assets);
        v->build(kind, variant);
        return *v;
    }
    // Turns metres from the runner into a course position: 8 m ahead gives 108, and -12 gives 88,
    // already passed.
    TovrinEncounter ahead(int id, Kind kind, double metres, int variant = 0) {
        return TovrinEncounter(id, kind, 0, TRAVEL + metres, false, variant);
    }
    TovrinAssets assets{SOLVANE_TEST_BUILD_DIR};
    Node root;
    TovrinRunner runner{1, TovrinItems::looks()};
};

// The cast is unchecked, so the node passed in must be a mesh instance.
const MaterialRef& material_of(Node& n) { return static_cast<MeshInstance&>(n).material; }

TEST_F(RoadObject, EachKindAndLookGetsItsParts) {
    struct Case {
        Kind kind;
        int variant;
        bool shiny;
        const char* caption;  // nullptr: none
        bool cue_red;         // for hazards
        bool aqua_wire;
    };
    for (const Case& c : {Case{Kind::WATER, 0, true, nullptr, false, true},
                          {Kind::FOOD, 3, true, "Carrot", false, true},
                          {Kind::FOOD, 29, true, "Herbal Tea", false, true},
                          {Kind::MAGNET, 0, true, "Water Magnet", false, false},
                          {Kind::JETPACK, 0, true, "Sky Jet", false, false},
                          {Kind::BOUNCE, 0, true, "Spring Shoes", false, false},
                          {Kind::CRATE, 2, false, nullptr, false, false},
                          {Kind::BAR, 1, false, nullptr, false, false},
                          {Kind::PUDDLE, 0, false, nullptr, false, false},
                          {Kind::KOMBI, 3, false, nullptr, false, false},
                          {Kind::ALCOHOL, 4, true, "Whisky Bottle", true, false},
                          {Kind::ALCOHOL, 5, true, "Sorghum Beer", true, false},
                          {Kind::VAPE, 0, true, "Vape", true, false},
                          {Kind::DRUG, 9, true, "Dealer’s Pills", true, false},
                          {Kind::DRUG, 10, true, "Syrup for a High", true, false},
                          {Kind::DRUG, 12, true, "Meth", true, false},
                          {Kind::CANNABIS, 14, true, "Mbanje", true, false},
                          {Kind::BEER_CAN, 1, true, "Big Beer Can", true, false}}) {
        SCOPED_TRACE(std::string(kind_name(c.kind)) + " " + std::to_string(c.variant));
        TovrinRoadObject& v = view(c.kind, c.variant);
        // A built view stays hidden and carries the id -1 until it is drawn or lent for an
        // encounter.
        EXPECT_FALSE(v.visible);
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.variant, c.variant);
        EXPECT_EQ(v.encounter_id, -1);
        EXPECT_EQ(v.shiny != nullptr, c.shiny);
        EXPECT_EQ(v.boost_pickup, TovrinEncounter::is_powerup(c.kind));
        ASSERT_EQ(v.caption != nullptr, c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(v.caption->text, c.caption);
            EXPECT_EQ(v.caption->parent(), &v);  // out of reach of the distance scaling and the turning
        }
        const bool hazard = !TovrinEncounter(0, c.kind, 0, 0.0).is_pickup();
        // Asserted, not expected, because the first marker is indexed below. Hazards have a pair
        // of markers and pickups have none.
        ASSERT_EQ(v.cue->children().size(), hazard ? 2u : 0u);
        if (hazard) {
            EXPECT_EQ(material_of(*v.cue->children()[0]),
                      assets.art().material(c.cue_red ? Color::hex(0xDC6357) : Color::hex(0xD6B26C), true));
        }
        EXPECT_EQ(v.wire->parent(), &v);
        // Water and food get the aqua wire. Everything else gets the alert colour, power-ups
        // included, although those are pickups too.
        EXPECT_EQ(v.wire->material, assets.art().material(c.aqua_wire ? TovrinArt::AQUA : TovrinArt::ALERT, true));
        std::size_t meshes = 0;
        v.body->visit([&](Node& n) { meshes += n.kind() == Node::Kind::MESH; });
        EXPECT_GT(meshes, 2u) << "a model was built";
    }
}

TEST_F(RoadObject, VisibleByDistanceAndDoneWithTheFarScale) {
    struct Case {
        Kind kind;
        double ahead;
        bool done;
        bool shown;
        float scale;  // of body, when shown
    };
    // Collected pickups vanish at once, even at 3 m ahead. Other finished items, the vape among
    // them, stay until 12 m behind: shown at -11.9, hidden at -12. Far away the body shrinks in a
    // straight line from 1 at 55 m to 0.25 at 78 m, so 66.5 m, halfway, gives 0.625.
    for (const Case& c : {Case{Kind::WATER, 3.0, true, false, 0.0f}, {Kind::WATER, 3.0, false, true, 1.0f},
                          {Kind::FOOD, -2.0, true, false, 0.0f}, {Kind::CRATE, -11.9, true, true, 1.0f},
                          {Kind::CRATE, -12.0, true, false, 0.0f}, {Kind::CRATE, -13.0, false, true, 1.0f}, {Kind::CRATE, 78.0, false, true, 0.25f},
                          {Kind::CRATE, 78.01, false, false, 0.0f}, {Kind::CRATE, 55.0, false, true, 1.0f},
                          {Kind::VAPE, -5.0, true, true, 1.0f}, {Kind::BAR, 66.5, false, true, 0.625f}}) {
        SCOPED_TRACE(std::string(kind_name(c.kind)) + " " + std::to_string(c.ahead));
        TovrinRoadObject& v = view(c.kind);
        TovrinEncounter e = ahead(1, c.kind, c.ahead);
        e.done = c.done;
        v.draw(e, runner, false, false);
        EXPECT_EQ(v.visible, c.shown);
        // The road ahead runs towards negative z, so 3 m ahead is z = -3. The position is set even
        // for a view that stays hidden.
        EXPECT_NEAR(v.position.z, -c.ahead, 1e-4);
        if (c.shown) {
            EXPECT_NEAR(v.body->scale.x, c.scale, 1e-4);
        }
    }
}

TEST_F(RoadObject, CueMarkersOnlyInTheCuePhaseAndStillWithContrast) {
    TovrinRoadObject& v = view(Kind::CRATE, 1);
    runner.time = 0.1;
    // Too far, in the phase, and too close: the cue has both a beginning and an end before the
    // runner arrives.
    for (const auto& [metres, cued] : {std::pair{20.0, false}, {8.0, true}, {0.5, false}}) {
        v.draw(ahead(1, Kind::CRATE, metres, 1), runner, false, false);
        EXPECT_EQ(v.cue->visible, cued) << metres;
    }
    // Drawn again at 8 m because the loop ended at 0.5 m with the cue hidden.
    v.draw(ahead(1, Kind::CRATE, 8.0, 1), runner, false, false);
    // At time 0.1 the pulse stands at the sine of 1.2, a scale of about 1.065. With contrast the
    // same moment gives exactly 1.
    EXPECT_NEAR(v.cue->scale.x, 1.0f + 0.07f * std::sin(1.2f), 1e-5);
    v.draw(ahead(1, Kind::CRATE, 8.0, 1), runner, false, true);
    EXPECT_EQ(v.cue->scale, glm::vec3(1.0f));
}

TEST_F(RoadObject, TurningIsSlowerWithContrastAndNeighboursAreOutOfStep) {
    TovrinRoadObject& v = view(Kind::FOOD, 1);
    runner.time = 2.0;
    v.draw(ahead(4, Kind::FOOD, 10.0, 1), runner, false, false);
    // Time times the turning rate plus an offset from the encounter's id: 5.2 + 2.92 = 8.12. The
    // angle is compared without wrapping, although it exceeds a full turn.
    const double angle = 2.0 * 2.6 + 4 * 0.73;
    EXPECT_NEAR(v.shiny->rotation.y, angle, 1e-4);
    // The bobbing follows twice the turning angle, here sin(16.24), about -0.51, which puts the
    // item at roughly 0.547.
    EXPECT_NEAR(v.shiny->position.y, 0.58 + 0.065 * std::sin(2 * angle), 1e-4);
    v.draw(ahead(4, Kind::FOOD, 10.0, 1), runner, false, true);
    EXPECT_NEAR(v.shiny->rotation.y, 2.0 * 1.6 + 4 * 0.73, 1e-4);
    // One id higher at the same moment turns the item 0.73 further, 6.85 instead of 6.12, so
    // neighbours do not move in unison.
    v.draw(ahead(5, Kind::FOOD, 10.0, 1), runner, false, true);
    EXPECT_NEAR(v.shiny->rotation.y, 2.0 * 1.6 + 5 * 0.73, 1e-4);
}

TEST_F(RoadObject, PowerUpCaptionWindowAndSize) {
    TovrinRoadObject& v = view(Kind::JETPACK);
    // The near limit is included and the far one is not: 3.0 shows the caption, 23.0 does not.
    for (const auto& [metres, shown] : {std::pair{22.9, true}, {23.0, false}, {3.0, true}, {2.9, false}}) {
        v.draw(ahead(1, Kind::JETPACK, metres), runner, false, false);
        EXPECT_EQ(v.caption->visible, shown) << metres;
    }
    struct Case {
        double ahead;
        bool contrast;
        float height;
    };
    // The height grows with distance, from 0.221 at 4 m through about 0.252 at 10 m to 0.306 at 22
    // m. Contrast enlarges that last value by 12 percent, to about 0.343.
    for (const Case& c : {Case{4.0, false, 34 * 0.0065f}, {10.0, false, 34 * (0.0065f + 0.0009f)},
                          {22.0, false, 34 * 0.009f}, {22.0, true, 34 * 0.009f * 1.12f}}) {
        v.draw(ahead(1, Kind::JETPACK, c.ahead), runner, false, c.contrast);
        EXPECT_NEAR(v.caption->height, c.height, 1e-5) << c.ahead;
    }
}

TEST_F(RoadObject, HitboxWireOnlyWhenAskedWhileActive) {
    TovrinRoadObject& v = view(Kind::MAGNET);
    v.draw(ahead(1, Kind::MAGNET, 0.5), runner, false, false);
    EXPECT_FALSE(v.wire->visible);
    v.draw(ahead(1, Kind::MAGNET, 5.0), runner, true, false);
    EXPECT_FALSE(v.wire->visible) << "not active yet";
    const TovrinEncounter e = ahead(1, Kind::MAGNET, 0.5);
    v.draw(e, runner, true, false);
    ASSERT_TRUE(v.wire->visible);
    const Box box = e.hitbox(TRAVEL);
    // The wire is placed relative to its view, so the two positions are added before comparing
    // with the middle of the box, its lower corner plus half its size.
    EXPECT_NEAR(v.position.z + v.wire->position.z, box.lower.z + box.size.z / 2, 1e-4);
    EXPECT_NEAR(v.position.y + v.wire->position.y, box.lower.y + box.size.y / 2, 1e-4);
    EXPECT_NEAR(v.wire->scale.x, box.size.x, 1e-5);
    TovrinEncounter collected = e;
    collected.done = true;
    v.draw(collected, runner, true, false);
    // Collecting hides the whole view, which takes the wire with it whatever the wire's own flag
    // says.
    EXPECT_FALSE(v.visible);
}

TEST_F(RoadObject, AKombiViewLaterWithoutAConductorShowsNoFigure) {
    TovrinRoadObject& v = view(Kind::KOMBI, 1);
    TovrinEncounter with = ahead(1, Kind::KOMBI, 10.0, 1);
    with.lane = -1;
    with.hwindi = TovrinEncounter::Hwindi::BEER;
    v.draw(with, runner, false, false);
    // Checked after the first draw and before use. The same view is then drawn for a kombi without
    // a conductor, where the figure must be hidden and not left over from this one.
    ASSERT_NE(v.conductor, nullptr);
    EXPECT_EQ(v.conductor->parent(), v.body);  // scales with the kombi
    EXPECT_TRUE(v.conductor->visible);
    TovrinEncounter without = ahead(2, Kind::KOMBI, 10.0, 1);
    without.lane = 1;
    v.draw(without, runner, false, false);
    EXPECT_TRUE(v.visible);
    EXPECT_FALSE(v.conductor->visible);
}

// The caption rule: one food or risky item at a time, risky first, nearest first.
TEST_F(RoadObject, CaptionsOneAtATimeRiskyFirstNearestFirst) {
    struct Item {
        int id;
        Kind kind;
        double ahead;
    };
    struct Case {
        const char* name;
        std::vector<Item> track;
        std::vector<bool> readable;  // for each item, in order
    };
    // Distances lie to either side of the limits, not on them. At 4.9 m a risky item no longer
    // claims the caption, so the one at 12 m gets it; at 19 m it still silences a food, at 20.5 m
    // it does not.
    const std::vector<Case> cases = {
        {"two risky, nearer wins", {{1, Kind::ALCOHOL, 8.0}, {2, Kind::VAPE, 12.0}}, {true, false}},
        {"nearer under 5 m frees the other", {{1, Kind::ALCOHOL, 4.9}, {2, Kind::VAPE, 12.0}}, {false, true}},
        {"a far risky item silences a food", {{1, Kind::FOOD, 10.0}, {2, Kind::DRUG, 19.0}}, {false, true}},
        {"risky beyond its window does not", {{1, Kind::FOOD, 10.0}, {2, Kind::DRUG, 20.5}}, {true, false}},
        {"equal foods: the smaller id", {{7, Kind::FOOD, 9.0}, {3, Kind::FOOD, 9.0}}, {false, true}},
        {"food beyond 14 m has none", {{1, Kind::FOOD, 14.5}}, {false}},
        {"obstacles do not count", {{1, Kind::FOOD, 9.0}, {2, Kind::CRATE, 6.0}}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.track.clear();
        // The whole track is filled before the first question, because each answer depends on the
        // other items present.
        for (const Item& i : c.track) runner.track.push_back(ahead(i.id, i.kind, i.ahead));
        for (std::size_t i = 0; i < c.track.size(); ++i)
            EXPECT_EQ(TovrinRoadObject::is_readable_caption(runner.track[i], runner, c.track[i].ahead), c.readable[i])
                << "item " << c.track[i].id;
    }
    // A conductor's offer counts as a risky item; a plain reach does not.
    runner.track.clear();
    runner.track.push_back(ahead(1, Kind::FOOD, 9.0));
    TovrinEncounter kombi = ahead(2, Kind::KOMBI, 15.0);
    kombi.lane = -1;
    kombi.hwindi = TovrinEncounter::Hwindi::BEER;
    // Just the reach goes on the track, not the kombi it was made from, so the reach alone decides
    // whether the food keeps its caption.
    runner.track.push_back(kombi.make_reach(99));
    EXPECT_FALSE(TovrinRoadObject::is_readable_caption(runner.track[0], runner, 9.0));
    kombi.hwindi = TovrinEncounter::Hwindi::REACH;
    // Made again from the changed kombi, replacing the reach that carried the beer offer.
    runner.track[1] = kombi.make_reach(99);
    EXPECT_TRUE(TovrinRoadObject::is_readable_caption(runner.track[0], runner, 9.0));
}

TEST_F(RoadObject, PoolReusesViewsByKindAndLookAndNeverRebuilds) {
    TovrinRoadViewPool pool(assets, &root, nullptr);
    runner.track = {ahead(1, Kind::CRATE, 30.0, 2), ahead(2, Kind::WATER, 20.0)};
    pool.draw_track(runner, false, false);
    ASSERT_EQ(pool.visible_objects.size(), 2u);
    // Kept to compare addresses later: reuse means the very same view, not an equal one.
    TovrinRoadObject* crate = pool.visible_objects[0].second;
    EXPECT_EQ(crate->encounter_id, 1);

    // Both gone by; then a crate of the same look takes the first one's view, one of another look gets its own.
    runner.track.clear();
    // Drawing an empty track is what hands both views back to the spares.
    pool.draw_track(runner, false, false);
    EXPECT_EQ(pool.spare_objects.size(), 2u);
    runner.track = {ahead(3, Kind::CRATE, 40.0, 2), ahead(4, Kind::CRATE, 45.0, 0)};
    pool.draw_track(runner, false, false);
    // Three in all: the first crate, the water and the crate of the other look. Encounter 3 needed
    // no new view.
    EXPECT_EQ(pool.built(), 3u);
    ASSERT_EQ(pool.visible_objects.size(), 2u);
    EXPECT_EQ(pool.visible_objects[0].second, crate);
    EXPECT_EQ(crate->encounter_id, 3);
    EXPECT_NE(pool.visible_objects[1].second, crate);
    ASSERT_EQ(pool.spare_objects.size(), 1u);
    EXPECT_EQ(pool.spare_objects[0]->kind, Kind::WATER);
    EXPECT_FALSE(pool.spare_objects[0]->visible);

    // Drawn again, the same encounters keep their views.
    pool.draw_track(runner, false, false);
    EXPECT_EQ(pool.visible_objects[0].second, crate);
    EXPECT_EQ(pool.built(), 3u);

    // Discarding hides the lent views and returns them to the spares without destroying them, so
    // two crates join the water already there.
    pool.discard_objects();
    EXPECT_TRUE(pool.visible_objects.empty());
    EXPECT_EQ(pool.spare_objects.size(), 3u);
    for (const TovrinRoadObject* v : pool.spare_objects) EXPECT_FALSE(v->visible);
}

TEST_F(RoadObject, PoolSkipsArmsCollectedPickupsAndFarItems) {
    TovrinRoadViewPool pool(assets, &root, nullptr);
    TovrinEncounter kombi = ahead(1, Kind::KOMBI, 10.0);
    kombi.lane = -1;
    kombi.hwindi = TovrinEncounter::Hwindi::PACKET;
    TovrinEncounter bottle = ahead(2, Kind::WATER, 2.0);
    bottle.done = true;
    TovrinEncounter passed = ahead(5, Kind::BAR, -14.0);
    passed.done = true;
    // Two of six get a view. The reach is skipped, the bottle is collected, the food at 78.5 m is
    // too far ahead and the bar at -15.5 m too far behind.
    runner.track = {kombi, kombi.make_reach(99), bottle, ahead(3, Kind::FOOD, 78.5, 1), ahead(4, Kind::BAR, -15.5), passed};
    pool.draw_track(runner, false, false);
    ASSERT_EQ(pool.visible_objects.size(), 2u);
    EXPECT_EQ(pool.visible_objects[0].first, 1);
    EXPECT_EQ(pool.visible_objects[1].first, 5);
    // The pool lends further back than a finished item is shown, so being listed as visible means
    // having a view, not being seen.
    EXPECT_FALSE(pool.visible_objects[1].second->visible) << "lent but beyond its own 12 m";
}

}  // namespace
}  // namespace solvane

// The hero rig on the generated models: dressing, gear, a deterministic pose from the runner,
// and the timebreaker's face and watch lights.
#include <gtest/gtest.h>

#include "content/road_items.h"
#include "presentation/world/hero_rig.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

// The assets are declared first and so are destroyed last. A rig made inside a test goes before
// both members, while the root it hangs from and the assets it was built with still exist.
class HeroRigTest : public ::testing::Test {
protected:
    TovrinAssets assets;
    Node root;
};

// Collects the rotations of the nodes that have one, in the order the tree is visited. Two rigs of
// the same hero are built alike, so their lists can be compared entry by entry.
std::vector<glm::quat> bone_turns(const TovrinHeroRig& rig) {
    std::vector<glm::quat> turns;
    rig.node->visit([&](Node& n) {
        if (n.orientation) turns.push_back(*n.orientation);
    });
    return turns;
}

TEST_F(HeroRigTest, DressesEveryHeroOfTheCatalogue) {
    TovrinHeroRig rig(assets, &root);
    EXPECT_EQ(rig.clothes.id, "ravu");
    for (const TovrinHero& hero : TovrinHeroes::ALL) {
        SCOPED_TRACE(std::string(hero.id));
        // The same rig is restyled again and again, so anything left over from the previous hero
        // would show up as a second child or as a part the new hero should not have.
        rig.reset_style(hero);
        EXPECT_TRUE(rig.problem.empty()) << rig.problem;
        // The guardian is the one hero without a human figure, and veska the one with the temporal
        // part. Code that poses a rig has to expect either pointer to be null.
        EXPECT_EQ(rig.human == nullptr, hero.id == "guardian");
        EXPECT_EQ(rig.temporal != nullptr, hero.id == "veska");
        EXPECT_EQ(rig.node->children().size(), 1u);  // the old rig went with its restyle
    }
}

TEST_F(HeroRigTest, SamePoseForTheSameRunnerState) {
    TovrinRunner r(1, TovrinItems::looks());
    r.track.clear();
    r.x = 0.9;
    r.lane = 1;
    r.jump_time = 0.05;
    r.y = 0.2;
    for (const char* id : {"ravu", "lirae", "guardian"}) {
        SCOPED_TRACE(id);
        // Both rigs live at once under one root and share the assets, so state kept in the shared
        // models instead of in the rig would show as a difference.
        TovrinHeroRig a(assets, &root), b(assets, &root);
        a.reset_style(TovrinHeroes::lookup(id));
        b.reset_style(TovrinHeroes::lookup(id));
        // Several frames, so that smoothed values build up in both rigs before the poses are
        // compared.
        for (int i = 0; i < 12; ++i) {
            a.pose(&r, 2.0 + i / 60.0, 1.0 / 60.0, true, false);
            b.pose(&r, 2.0 + i / 60.0, 1.0 / 60.0, true, false);
        }
        EXPECT_EQ(a.rig->position, b.rig->position);
        EXPECT_EQ(a.rig->rotation, b.rig->rotation);
        EXPECT_EQ(bone_turns(a), bone_turns(b));
        if (a.human) {
            // The jump time stays at 0.05 because nothing advances the runner, so the last frame
            // is still within take-off. The guardian skips this check, having no human to play a
            // clip.
            EXPECT_EQ(a.human->clip, "Jump_Start");
        }
    }
}

TEST_F(HeroRigTest, GuardianWearsPackAndSneakers) {
    TovrinHeroRig rig(assets, &root);
    rig.reset_style(TovrinHeroes::lookup("guardian"));
    ASSERT_NE(rig.pack, nullptr);
    EXPECT_FALSE(rig.pack->visible);
    // Gear can be switched on and off on a finished rig: the pack is there from the start but
    // hidden, and the shoes change colour, so no restyling is needed in between.
    rig.apply_gear(true, true);
    EXPECT_TRUE(rig.pack->visible);
    EXPECT_EQ(rig.shoes[0]->material->base_color, TovrinHeroRig::SNEAKERS);
    rig.apply_gear(false, false);
    EXPECT_EQ(rig.shoes[1]->material->base_color, TovrinHeroRig::ARMOUR);
}

TEST_F(HeroRigTest, TimebreakerFaceAndWatchFollowThePhase) {
    TovrinHeroRig rig(assets, &root);
    rig.reset_style(TovrinHeroes::lookup("veska"));
    for (const char* shape : {"Smile", "Wink", "Blink", "Concentration", "Surprise", "Victory", "ShopPose_3"})
        EXPECT_FALSE(rig.face_tracks[shape].empty()) << shape;
    ASSERT_EQ(rig.watch_lights.size(), 2u);
    // The rewind phase brightens the watch to 2.0 and picks the watch clip. With an empty phase,
    // as below, the lights fall back to 0.72.
    rig.veska_visual("rewind", 0.2, false);
    EXPECT_FLOAT_EQ(rig.watch_lights[0]->emission_energy, 2.0f);
    EXPECT_EQ(rig.human->clip, "Veska_Watch");
    rig.veska_visual("", 0.0, true);
    EXPECT_FLOAT_EQ(rig.watch_lights[1]->emission_energy, 0.72f);

    // Other heroes ignore it.
    TovrinHeroRig other(assets, &root);
    // A new rig starts as ravu, which has no temporal part, so the call has to return without
    // reaching for a face or a watch.
    other.veska_visual("rewind", 0.2, false);
    EXPECT_EQ(other.temporal, nullptr);
}

}  // namespace
}  // namespace solvane

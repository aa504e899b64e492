// Character figures on the generated models: height, hair, clips under the caller's control,
// gear and the lineup's dimming. No drawing: meshes and poses live on the CPU until drawn.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "presentation/world/hero_rig.h"
#include "presentation/world/v1_character.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

// Members are destroyed in reverse, so the figure goes before the root it hangs from and the
// assets it was built with. make replaces the figure, so references and mesh pointers from an
// earlier make are dead after the next one.
class V1CharacterTest : public ::testing::Test {
protected:
    V1Character& make(const V1Character::Style& style, bool pedestrian = false) {
        figure = std::make_unique<V1Character>(assets, &root);
        std::string error;
        EXPECT_TRUE(figure->build(style, pedestrian, error)) << error;
        return *figure;
    }

    static V1Character::Style hero(const char* id) { return TovrinHeroRig::wardrobe(TovrinHeroes::lookup(id)).value(); }

    static float world_y(Node* n) { return glm::vec3(n->world_matrix()[3]).y; }

    // Searches the whole figure; if several meshes share the name, the last one visited wins, and
    // null means there is none.
    MeshInstance* mesh_named(const std::string& name) {
        MeshInstance* found = nullptr;
        figure->node->visit([&](Node& n) {
            if (n.kind() == Node::Kind::MESH && n.name == name) found = static_cast<MeshInstance*>(&n);
        });
        return found;
    }

    TovrinAssets assets;
    Node root;
    std::unique_ptr<V1Character> figure;
};

TEST_F(V1CharacterTest, ScalesEveryModelToTheWantedHeightWithinACentimetre) {
    for (const char* id : {"ravu", "kito_lan", "dalune", "lirae", "veska"}) {
        SCOPED_TRACE(id);
        const V1Character::Style style = hero(id);
        V1Character& c = make(style);
        const double wanted = style["height"].get<double>();
        EXPECT_NEAR(world_y(c.actor->node("Head")), 0.93 * wanted, 1e-4);
        // The top of the body mesh, posed at rest, reaches the wanted height.
        float top = 0.0f;
        c.node->visit([&](Node& n) {
            if (n.kind() != Node::Kind::MESH) return;
            auto& m = static_cast<MeshInstance&>(n);
            const std::string name = m.name;
            // Matches the shared Superhero bodies, whichever case their first letter has, and the
            // _Body meshes of authored figures; other meshes must not count toward the height.
            if (name.find("uperhero") == std::string::npos && name.find("_Body") == std::string::npos) return;
            // Mesh bounds are in model units, so the scale is applied by hand.
            top = std::max(top, float(m.mesh->bounds().upper.y * c.model_scale));
        });
        EXPECT_NEAR(top, wanted, 0.01);
    }
}

// The three hair meshes are all in the figure, and building it shows the one the style names.
// Without a hair entry none of them is shown.
TEST_F(V1CharacterTest, ShowsOnlyTheStylesHair) {
    make(hero("ozi_pello"));
    EXPECT_TRUE(mesh_named("Hair_SimpleParted")->visible);
    EXPECT_FALSE(mesh_named("Hair_Long")->visible);
    EXPECT_FALSE(mesh_named("Hair_Buzzed")->visible);
    V1Character::Style bald = hero("ozi_pello");
    bald.erase("hair");
    make(bald);
    for (const char* hair : {"Hair_SimpleParted", "Hair_Long", "Hair_Buzzed"}) EXPECT_FALSE(mesh_named(hair)->visible);
}

// The fourth argument holds the clip at a fraction of its length, here half of Roll, and makes it
// a still. A playing clip that follows another fades in over 0.09 s, so the next step of 0.1 s
// already ends the fade. stop clears what was playing, and an unknown name leaves the current clip
// in place.
TEST_F(V1CharacterTest, StillsAreExactAndOnlyPlayingClipsCrossFade) {
    V1Character& c = make(hero("ravu"));
    const double roll = c.actor->data().clip("Roll")->duration;
    c.animate("Roll", 0.016, 1.0, 0.5);
    EXPECT_EQ(c.clip, "Roll");
    EXPECT_DOUBLE_EQ(c.animator.time, 0.5 * roll);
    EXPECT_EQ(c.animator.fading_from, nullptr);  // a still never fades in
    c.animate("Race", 0.016);
    EXPECT_EQ(c.clip, "Race");
    EXPECT_EQ(c.animator.fading_from, c.actor->data().clip("Roll"));
    EXPECT_DOUBLE_EQ(c.animator.fade_length, 0.09);
    c.animate("Race", 0.1);
    EXPECT_EQ(c.animator.fading_from, nullptr);
    c.stop();
    c.animate("Idle_Loop", 0.016);  // "Idle_Loop" plays "Idle"
    EXPECT_EQ(c.clip, "Idle");
    EXPECT_EQ(c.animator.fading_from, nullptr);  // nothing was playing
    c.animate("No_Such_Clip", 0.016);
    EXPECT_EQ(c.clip, "Idle");
}

// Race runs in between to move the bones away. The comparison is exact, so a pose that kept any
// remainder of the former clip or of a fade would fail it.
TEST_F(V1CharacterTest, TheSameStillGivesTheSameBonesEveryTime) {
    V1Character& c = make(hero("miruva"));
    Node* thigh = c.actor->node("thigh_l");
    c.animate("Jump_Start", 0.0, 1.0, 0.592);
    const glm::quat first = *thigh->orientation;
    c.animate("Race", 0.3);
    c.animate("Jump_Start", 0.0, 1.0, 0.592);
    EXPECT_EQ(*thigh->orientation, first);
}

// The rate starts at 1.0 and may rise by 0.062 in 0.1 s, which gives 1.062. The 0.0518 still
// missing is covered by the next step, and the other nine must hold it there.
TEST_F(V1CharacterTest, RaceRateEasesTowardTheSpeedsRate) {
    V1Character& c = make(hero("ravu"));
    c.race(0.1, 20.0);
    EXPECT_NEAR(c.sprint_rate, 1.062, 1e-9);
    for (int i = 0; i < 10; ++i) c.race(0.1, 20.0);
    EXPECT_NEAR(c.sprint_rate, 1.1138, 1e-9);
}

// Shoe colour lives in two places, a uniform of the body's paint and the material of the trainer
// meshes, and gear has to change both or they would differ. An authored figure has neither
// trainers nor paint, yet its pack still shows, so gear must cope with a null paint.
TEST_F(V1CharacterTest, GearShowsThePackAndDyesRunnerShoesOnly) {
    V1Character& runner = make(hero("kito_lan"));
    ASSERT_NE(runner.pack, nullptr);
    EXPECT_FALSE(runner.pack->visible);
    ASSERT_EQ(runner.trainer_tops.size(), 4u);
    // The trainers are what touch the ground: without their shadow the runner seems to hover.
    for (MeshInstance* top : runner.trainer_tops) EXPECT_TRUE(top->cast_shadow);
    runner.gear(true, true);
    EXPECT_TRUE(runner.pack->visible);
    EXPECT_EQ(std::get<Color>(runner.paint->uniforms.at("shoes")), Color::hex(V1Character::SNEAKER_BLUE));
    EXPECT_EQ(runner.trainer_tops[0]->material->base_color, Color::hex(V1Character::SNEAKER_BLUE));
    runner.gear(false, false);
    EXPECT_EQ(std::get<Color>(runner.paint->uniforms.at("shoes")), *Color::parse("#ECEFF1"));

    V1Character& authored = make(hero("lirae"));
    authored.gear(true, true);
    ASSERT_NE(authored.pack, nullptr);
    EXPECT_TRUE(authored.pack->visible);
    EXPECT_TRUE(authored.trainer_tops.empty());
    EXPECT_EQ(authored.paint, nullptr);
}

TEST_F(V1CharacterTest, LineupDimmingDarkensAuthoredFiguresAndLeavesBodiesToTheShader) {
    V1Character::Style lirae = hero("lirae");
    make(lirae);
    // Copied now, because the next make destroys this mesh.
    const Color skin = mesh_named("Lirae_Body")->material->base_color;
    EXPECT_NE(mesh_named("Lirae_Body")->layers & V1Character::PORTRAIT_LAYER, 0u);
    lirae["portrait_light"] = 0.4;
    make(lirae);
    MeshInstance* body = mesh_named("Lirae_Body");
    // An authored figure has no paint to pass the light to, so its base colour is multiplied by
    // 0.4 and it leaves the portrait layer. The shared body below stays on that layer and gets the
    // 0.4 as a uniform.
    EXPECT_NEAR(body->material->base_color.r, skin.r * 0.4f, 1e-5);
    EXPECT_EQ(body->layers & V1Character::PORTRAIT_LAYER, 0u);

    V1Character::Style ravu = hero("ravu");
    ravu["portrait_light"] = 0.4;
    V1Character& dim = make(ravu);
    EXPECT_FLOAT_EQ(std::get<float>(dim.paint->uniforms.at("portrait_light")), 0.4f);
    EXPECT_NE(mesh_named("Superhero_Body")->layers & V1Character::PORTRAIT_LAYER, 0u);
}

TEST_F(V1CharacterTest, PedestriansCastNoShadowsAndCarryNoGear) {
    V1Character::Style walker = {{"body", "female"}, {"hair", "Hair_Long"}, {"skin", "#a36b4a"}, {"shirt", "#ffffff"},
                                 {"shorts", "#2d3e5a"}, {"shoe", "#222222"}};
    figure = std::make_unique<V1Character>(assets, &root);
    // The style has no height, so build takes normal_height, which therefore has to be set first.
    // The head joint then stands at 0.93 * 1.58 = 1.4694.
    figure->normal_height = 1.58;
    std::string error;
    ASSERT_TRUE(figure->build(walker, true, error)) << error;
    EXPECT_NEAR(world_y(figure->actor->node("Head")), 0.93 * 1.58, 1e-4);
    EXPECT_EQ(figure->pack, nullptr);
    EXPECT_TRUE(figure->trainer_tops.empty());
    EXPECT_FALSE(mesh_named("Superhero_Body")->cast_shadow);
    EXPECT_EQ(mesh_named("Superhero_Body")->layers & V1Character::PORTRAIT_LAYER, 0u);
}

// The choice goes by the size on screen: the whole mesh is kept at 120 pixels, the file's far copy
// serves at 70 and 40, and a mesh with still fewer triangles at 20 and 3. A null from
// coarse_copy_for means the whole mesh.
TEST_F(V1CharacterTest, APedestrianSeenSmallWearsTheCoarseCopyItsFileMadeForIt) {
    for (const char* body : {"female", "male"}) {
        SCOPED_TRACE(body);
        figure = std::make_unique<V1Character>(assets, &root);
        std::string error;
        ASSERT_TRUE(figure->build({{"body", body}, {"hair", "Hair_Long"}}, true, error)) << error;
        const ModelData& data = figure->actor->data();
        std::size_t far_triangles = 0;
        for (const ModelMesh& m : data.meshes)
            if (m.name == "Superhero_Body_Far") far_triangles = m.primitives.front().mesh->triangle_count();
        ASSERT_GT(far_triangles, 0u);
        EXPECT_EQ(mesh_named("Superhero_Body_Far"), nullptr);  // never drawn by itself
        const MeshInstance* whole = mesh_named("Superhero_Body");
        ASSERT_NE(whole, nullptr);
        struct Case {
            float pixels;  // the body's bounds, corner to corner
            const char* drawn;
        };
        for (const Case& c : {Case{300.0f, "whole"}, Case{120.0f, "whole"}, Case{70.0f, "far"}, Case{40.0f, "far"},
                              Case{20.0f, "coarser"}, Case{3.0f, "coarser"}}) {
            SCOPED_TRACE(c.pixels);
            const CoarseCopy* copy = coarse_copy_for(whole->distant, c.pixels);
            const std::size_t triangles = copy ? copy->mesh->triangle_count() : whole->mesh->triangle_count();
            if (std::string(c.drawn) == "whole") EXPECT_EQ(copy, nullptr);
            else if (std::string(c.drawn) == "far") EXPECT_EQ(triangles, far_triangles);
            else EXPECT_LT(triangles, far_triangles);
        }
    }
}

// The far mesh in the model data has the unshaped build, and showing it would make a shaped figure
// change its build with distance. So the figure gets a mesh of its own, with as many vertices and
// triangles but moved positions.
TEST_F(V1CharacterTest, AShapedFigureSeenSmallWearsTheCoarseCopyInItsOwnShape) {
    for (const char* id : {"ravu", "kito_lan", "dalune"}) {
        SCOPED_TRACE(id);
        V1Character::Style style = hero(id);
        style["shape"] = 1;
        make(style);
        const MeshRef* rest_far = nullptr;
        for (const ModelMesh& m : figure->actor->data().meshes)
            if (m.name == "Superhero_Body_Far") rest_far = &m.primitives.front().mesh;
        ASSERT_NE(rest_far, nullptr);
        const MeshInstance* body = mesh_named("Superhero_Body");
        ASSERT_NE(body, nullptr);
        // Only the copy that has the shapes stands in, and it is this figure's own, shaped.
        ASSERT_EQ(body->distant.size(), 1u);
        const Mesh& far = *body->distant.front().mesh;
        EXPECT_NE(&far, rest_far->get());
        // ASSERT, since the loop below walks both lists with one index.
        ASSERT_EQ(far.positions.size(), (*rest_far)->positions.size());
        EXPECT_EQ(far.triangle_count(), (*rest_far)->triangle_count());
        float moved = 0.0f;
        for (std::size_t v = 0; v < far.positions.size(); ++v)
            moved = std::max(moved, glm::length(far.positions[v] - (*rest_far)->positions[v]));
        EXPECT_GT(moved, 0.02f);  // metres: the sturdy build is broader
    }
}

// build reports failure through its result and the message, and leaves actor null, so methods
// called afterwards have to do without it; animate is the one tried here.
TEST_F(V1CharacterTest, AMissingModelFailsWithAMessage) {
    figure = std::make_unique<V1Character>(assets, &root);
    std::string error;
    EXPECT_FALSE(figure->build({{"asset", "assets/heroes/Nobody.glb"}}, false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(figure->actor, nullptr);
    figure->animate("Idle", 0.1);  // does nothing, and does not fail
}

}  // namespace
}  // namespace solvane

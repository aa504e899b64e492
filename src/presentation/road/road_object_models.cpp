// The models of the road views: obstacles from the street data, the water bottle, the foods
// and risky items of the catalogue, and the puddle. Every mesh and material is a shared one.
#include <cmath>
#include <string>

#include "domain/maths.h"
#include "presentation/road/road_object.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

// About 137.5 degrees in radians; successive steps of it spread points round a disc without lining
// them up in spokes.
constexpr float GOLDEN_ANGLE = 2.39996f;
const Color LEAF = Color::hex(0x699449);
const Color BOWL = Color::hex(0xF9E5BC);
const Color CAP_GREY = Color::hex(0xCFCECA);
const Color CREAM = Color::hex(0xEEE3CD);
// What a catalogue entry that is missing or damaged shows: a plain item, never a hole.
const Color MISSING_FOOD = Color::hex(0x9CBF5A);
const Color MISSING_RISK = Color::hex(0x8A6F63);

// Changes the roughness alone and leaves the other paint options at their defaults.
MaterialRef painted(TovrinAssets& assets, const Color& colour, double roughness) {
    V1PaintOptions options;
    options.roughness = roughness;
    return assets.models().paint(colour, options);
}

// The catalogue's cylinder: top radius, bottom radius, height and sides, at scale 1.
MeshInstance* authored_cylinder(TovrinAssets& assets, Node* parent, float top, float bottom, float height, int sides,
                                glm::vec3 at, MaterialRef material) {
    // The dimensions go into the mesh rather than the node's scale, which is what allows different
    // top and bottom radii. They are radii, whereas the toolkit's cylinder takes full widths: the
    // water bottle's 0.215 here sits inside a label 0.441 wide.
    auto* m = parent->add<MeshInstance>(assets.models().primitive("cylinderGeometry", {top, bottom, height, double(sides)}),
                                        std::move(material));
    m->cast_shadow = false;
    m->position = at;
    return m;
}

MeshInstance* authored_cylinder(TovrinAssets& assets, Node* parent, float top, float bottom, float height, int sides,
                                glm::vec3 at, const Color& colour) {
    return authored_cylinder(assets, parent, top, bottom, height, sides, at, assets.art().material(colour));
}

// Text that does not parse as a colour yields the fallback, so a damaged entry still gets a
// visible model.
Color colour_of(const std::string& hex, const Color& fallback) { return Color::parse(hex).value_or(fallback); }

// Like the other food models this one is centred on its origin, because build hangs foods on a
// joint already raised above the road. The mound keeps the catalogue colour even when the
// scattered pieces turn green.
void bowl(TovrinAssets& assets, Node* parent, const Color& colour, bool greens) {
    const Color topping = greens ? LEAF : colour;  // the greens lie on the sadza
    authored_cylinder(assets, parent, 0.38f, 0.22f, 0.24f, 16, {0.0f, -0.04f, 0.0f}, BOWL);
    assets.art().ellipsoid(parent, {0.0f, 0.085f, 0.0f}, {0.7f, 0.112f, 0.7f}, colour);
    authored_cylinder(assets, parent, 0.39f, 0.38f, 0.035f, 16, {0.0f, 0.072f, 0.0f}, BOWL.lightened(0.12f));
    for (int j = 0; j < 10; ++j) {
        // The square root spaces the ten pieces evenly by area: r is 0 for the first, about 0.21
        // for j = 5 and 0.28 for the last, inside the bowl's rim of 0.39.
        const float angle = float(j) * GOLDEN_ANGLE, r = 0.3f * std::sqrt(float(j) / 10.0f);
        // Pieces drop from 0.13 in the middle to about 0.096 at the edge to follow the mound, and
        // cycle through three shades so that neighbours stand apart.
        assets.art().ellipsoid(parent, {r * std::cos(angle), 0.13f - 0.12f * r, r * std::sin(angle)},
                             {0.087f, 0.038f, 0.056f}, topping.darkened(0.1f + 0.055f * float(j % 3)));
    }
}

void carton(TovrinAssets& assets, Node* parent) {
    assets.art().box(parent, {}, {0.42f, 0.6f, 0.34f}, Color::hex(0xF9FDFF));
    // Turned by 45 degrees and half sunk into the body, the box shows one edge on top as the
    // carton's ridge.
    assets.art().box(parent, {0.0f, 0.32f, 0.0f}, {0.29f, 0.24f, 0.33f}, Color::hex(0xD8EDF4))->rotation.z = PI / 4;
    // The band is centred just beyond the front face at 0.17, so it stands out by about 0.013
    // instead of sharing the face's plane.
    assets.art().box(parent, {0.0f, -0.05f, 0.174f}, {0.43f, 0.19f, 0.018f}, Color::hex(0x4F97C3));
}

void cup(TovrinAssets& assets, Node* parent, const Color& colour) {
    authored_cylinder(assets, parent, 0.29f, 0.23f, 0.46f, 14, {}, colour);
    // The lid is 0.61 wide over a rim of 0.58, so it overhangs all round.
    assets.art().cylinder(parent, {0.0f, 0.24f, 0.0f}, {0.61f, 0.052f, 0.61f}, Color::hex(0xF4ECE1));
    assets.art().cylinder(parent, {0.0f, -0.04f, 0.0f}, {0.56f, 0.12f, 0.56f}, colour.darkened(0.21f));
}

void banana(TovrinAssets& assets, Node* parent, const Color& colour) {
    for (int j = 0; j < 6; ++j) {
        // u runs from -1 to 1 in six steps, and squaring it in the height bends the row: the ends
        // sit at 0.05 and the middle pair at about -0.12. Centres 0.116 apart with pieces 0.24
        // wide overlap into one body.
        const float u = -1.0f + 0.4f * float(j);
        assets.art().ellipsoid(parent, {0.29f * u, 0.18f * u * u - 0.13f, 0.0f}, {0.24f, 0.22f, 0.24f}, colour);
    }
    assets.art().ellipsoid(parent, {0.32f, 0.09f, 0.0f}, {0.1f, 0.14f, 0.12f}, Color::hex(0x866B32))->rotation.z = -0.42f;
}

void carrot(TovrinAssets& assets, Node* parent, const Color& colour) {
    // The wide end is on top, and the negative roll carries it towards +x, to about (0.15, 0.31).
    // The leaves start near that point, so changing the angle or length means moving them too.
    authored_cylinder(assets, parent, 0.17f, 0.035f, 0.68f, 12, {}, colour)->rotation.z = -0.46f;
    for (int j = 0; j < 3; ++j)
        assets.art().ellipsoid(parent, {0.14f + 0.06f * float(j), 0.39f, 0.0f}, {0.1f, 0.23f, 0.07f}, LEAF)->rotation.z =
            -0.32f * float(j);
}

void cluster(TovrinAssets& assets, Node* parent, const Color& colour) {
    assets.art().ellipsoid(parent, {0.0f, -0.14f, 0.0f}, {0.18f, 0.37f, 0.16f}, LEAF);
    for (int j = 0; j < 7; ++j) {
        // Dividing by 6 sets the first six pieces 60 degrees apart; the seventh has radius 0 and
        // fills the middle. Since the height grows with j, that last piece is also the highest, at
        // about 0.19.
        const float angle = float(j) * 2.0f * PI / 6.0f, r = j < 6 ? 0.18f : 0.0f;
        assets.art().ellipsoid(parent, {r * std::cos(angle), 0.08f + 0.019f * float(j), r * std::sin(angle)},
                             {0.26f, 0.26f, 0.25f}, colour.lightened(0.085f * float(j % 3)));
    }
}

void watermelon(TovrinAssets& assets, Node* parent, const Color& colour) {
    assets.art().ellipsoid(parent, {}, {0.76f, 0.39f, 0.31f}, Color::hex(0x418943))->rotation.z = -0.25f;
    // The flesh shares the rind's tilt and is pushed towards +z, so it comes through the front
    // while the rind still shows around it. The two angles must stay equal.
    assets.art().ellipsoid(parent, {0.0f, 0.034f, 0.07f}, {0.65f, 0.29f, 0.24f}, colour)->rotation.z = -0.25f;
    // The seeds run from x = -0.16 to 0.16 and sink from 0.03 to -0.03, going down to the right as
    // the tilted slice does.
    for (int j = 0; j < 5; ++j)
        assets.art().ellipsoid(parent, {0.08f * float(j - 2), 0.03f - 0.015f * float(j), 0.18f}, {0.038f, 0.047f, 0.02f},
                             Color::hex(0x45302C));
}

void grilled(TovrinAssets& assets, Node* parent, const Color& colour) {
    assets.art().ellipsoid(parent, {}, {0.68f, 0.4f, 0.44f}, colour.darkened(0.22f))->rotation.z = 0.16f;
    assets.art().ellipsoid(parent, {0.0f, 0.055f, 0.045f}, {0.59f, 0.31f, 0.4f}, colour);
    // The three bars share one yaw, so they stay parallel as grill marks across the top.
    for (int j = 0; j < 3; ++j)
        assets.art().box(parent, {0.14f * float(j - 1), 0.16f, 0.1f}, {0.05f, 0.04f, 0.23f}, colour.darkened(0.25f))->rotation.y =
            -0.47f;
}

void egg(TovrinAssets& assets, Node* parent) {
    assets.art().ellipsoid(parent, {}, {0.45f, 0.63f, 0.43f}, Color::hex(0xFFF5D7));
    // The yolk is shifted towards +z so that it just breaks through the front of the white;
    // further back it would be hidden.
    assets.art().ellipsoid(parent, {0.0f, -0.06f, 0.14f}, {0.26f, 0.27f, 0.15f}, Color::hex(0xF3BA42));
}

void fruit(TovrinAssets& assets, Node* parent, const Color& colour, bool long_fruit) {
    const glm::vec3 size = long_fruit ? glm::vec3(0.38f, 0.62f, 0.37f) : glm::vec3(0.59f, 0.53f, 0.53f);
    assets.art().ellipsoid(parent, {}, size, colour);
    // Stalk and leaf are placed by the height, so both fruit shapes share this code: the stalk's
    // centre is at about 0.25 on the round one and 0.30 on the long one.
    const float h = size.y;
    assets.art().cylinder(parent, {0.0f, 0.48f * h, 0.0f}, {0.065f, 0.13f, 0.063f}, Color::hex(0x795738));
    assets.art().ellipsoid(parent, {0.092f, 0.51f * h, 0.0f}, {0.23f, 0.068f, 0.11f}, LEAF)->rotation.z = 0.28f;
}

// The risky items are modelled upwards from y = 0, unlike the foods, because their joint sits at
// road level.
void tall_can(TovrinAssets& assets, Node* parent, const Color& tint) {
    assets.art().cylinder(parent, {0.0f, 0.48f, 0.0f}, {0.48f, 0.81f, 0.48f}, tint);
    assets.art().cylinder(parent, {0.0f, 0.87f, 0.0f}, {0.469f, 0.046f, 0.469f}, CAP_GREY);
    // The label is 0.486 wide against the can's 0.48, so it lies just outside the surface and is
    // not swallowed by it.
    assets.art().cylinder(parent, {0.0f, 0.31f, 0.0f}, {0.486f, 0.18f, 0.486f}, CREAM);
    assets.art().ellipsoid(parent, {0.05f, 0.9f, 0.0f}, {0.11f, 0.013f, 0.06f}, Color::hex(0x6B6661));
}

void glass(TovrinAssets& assets, Node* parent, const Color& tint, float stem) {
    assets.art().cylinder(parent, {0.0f, 0.09f, 0.0f}, {0.4f, 0.042f, 0.4f}, CREAM);
    assets.art().cylinder(parent, {0.0f, 0.09f + stem / 2, 0.0f}, {0.065f, stem, 0.065f}, CREAM);
    // The bowl follows the stem's length: its underside is at stem + 0.075 while the stem ends at
    // stem + 0.09, so the two overlap by 0.015 for a tall or a short glass alike.
    authored_cylinder(assets, parent, 0.31f, 0.17f, 0.36f, 14, {0.0f, stem + 0.255f, 0.0f}, painted(assets, tint, 0.34));
    // The disc lies just above the bowl's top edge at stem + 0.435, so the lighter surface of the
    // drink stays in view.
    assets.art().cylinder(parent, {0.0f, stem + 0.437f, 0.0f}, {0.629f, 0.023f, 0.629f}, tint.lightened(0.32f));
}

void vape(TovrinAssets& assets, Node* parent, const Color& tint) {
    // Scaling z by 0.74 squeezes the round tube into an oval about 0.111 deep on each side, which
    // the front panel at 0.115 below relies on to sit on the surface.
    authored_cylinder(assets, parent, 0.15f, 0.15f, 0.59f, 12, {0.0f, 0.37f, 0.0f}, tint)->scale = {1.0f, 1.0f, 0.74f};
    assets.art().cylinder(parent, {0.0f, 0.7f, 0.0f}, {0.185f, 0.14f, 0.143f}, Color::hex(0x283038));
    assets.art().box(parent, {0.0f, 0.3f, 0.115f}, {0.088f, 0.092f, 0.018f}, CAP_GREY);
}

void risky_bottle(TovrinAssets& assets, Node* parent, const Color& tint) {
    assets.art().cylinder(parent, {0.0f, 0.36f, 0.0f}, {0.39f, 0.57f, 0.39f}, tint);
    // The shoulder starts at the body's radius of 0.195 and narrows to the neck's, about 0.082, so
    // no step shows at either joint.
    authored_cylinder(assets, parent, 0.082f, 0.195f, 0.18f, 12, {0.0f, 0.71f, 0.0f}, tint);
    assets.art().cylinder(parent, {0.0f, 0.84f, 0.0f}, {0.165f, 0.13f, 0.165f}, tint);
    assets.art().cylinder(parent, {0.0f, 0.915f, 0.0f}, {0.193f, 0.043f, 0.193f}, CAP_GREY);
    assets.art().cylinder(parent, {0.0f, 0.35f, 0.0f}, {0.405f, 0.2f, 0.405f}, CREAM);
    // Each layer is slightly wider than the one under it, 0.39, 0.405, then 0.411, so the stripe
    // shows on top of the label.
    assets.art().cylinder(parent, {0.0f, 0.31f, 0.0f}, {0.411f, 0.035f, 0.411f}, tint.darkened(0.2f));
}

}  // namespace

void TovrinRoadObject::build_obstacle(const std::vector<V1Part>& parts, glm::vec3 size, const Color& wood) {
    Node* group = TovrinArt::joint(body, {});
    // The parts keep their catalogue coordinates; this one scale fits the whole group to the size
    // the caller asks for.
    group->scale = size;
    for (const V1Part& part : parts) {
        MeshInstance* m = assets_.models().make(group, part);
        // A part that could not be made is passed over, and one without a colour keeps the
        // material it came with.
        if (!m || part.color.empty()) continue;
        // A small share of the wood tone is mixed in to bring differently coloured parts together.
        // A colour that does not parse also leaves the material alone.
        if (const auto c = Color::parse(part.color)) m->material = painted(assets_, c->mixed(wood, 0.17f), 0.86);
    }
}

void TovrinRoadObject::build_water(Node* parent) {
    const Color blue = Color::hex(0x63bed6);
    const MaterialRef plastic = painted(assets_, blue, 0.44);
    authored_cylinder(assets_, parent, 0.215f, 0.207f, 0.51f, 12, {0.0f, 0.4f, 0.0f}, plastic);
    // The shoulder's lower radius equals the body's upper one, 0.215, and it starts at 0.654 where
    // the body ends at 0.655, which closes the outline.
    authored_cylinder(assets_, parent, 0.092f, 0.215f, 0.14f, 12, {0.0f, 0.724f, 0.0f}, plastic);
    assets_.art().cylinder(parent, {0.0f, 0.803f, 0.0f}, {0.206f, 0.106f, 0.206f}, Color::hex(0x276482));
    assets_.art().cylinder(parent, {0.0f, 0.435f, 0.0f}, {0.441f, 0.213f, 0.441f}, Color::hex(0xd8f3e4));
    // Wider than the label by 0.005, so the strip stays visible around it.
    assets_.art().cylinder(parent, {0.0f, 0.405f, 0.0f}, {0.446f, 0.077f, 0.446f}, Color::hex(0x3d96b3));
    assets_.art().cylinder(parent, {0.0f, 0.164f, 0.0f}, {0.405f, 0.058f, 0.405f}, blue.darkened(0.21f));
}

// The shape comes from the item table and the colour from the catalogue entry, so a missing entry
// costs the food its colour but not its form. The carton and the egg use fixed colours and ignore
// the entry's.
void TovrinRoadObject::build_food(Node* parent, const V1Food& food, FoodShape shape) {
    const Color colour = colour_of(food.color, MISSING_FOOD);
    switch (shape) {
        case FoodShape::BOWL: bowl(assets_, parent, colour, false); break;
        case FoodShape::GREENS_BOWL: bowl(assets_, parent, colour, true); break;
        case FoodShape::CARTON: carton(assets_, parent); break;
        case FoodShape::CUP: cup(assets_, parent, colour); break;
        case FoodShape::BANANA: banana(assets_, parent, colour); break;
        case FoodShape::CARROT: carrot(assets_, parent, colour); break;
        case FoodShape::CLUSTER: cluster(assets_, parent, colour); break;
        case FoodShape::WATERMELON: watermelon(assets_, parent, colour); break;
        case FoodShape::FILLET: grilled(assets_, parent, colour); break;
        case FoodShape::EGG: egg(assets_, parent); break;
        case FoodShape::FRUIT: fruit(assets_, parent, colour, false); break;
        case FoodShape::LONG_FRUIT: fruit(assets_, parent, colour, true); break;
    }
}

void TovrinRoadObject::build_risk(Node* parent, const V1Risk& risk) {
    // A modelled tree takes precedence; shape and colour are read only without one.
    if (risk.model) {
        assets_.models().model_tree(parent, *risk.model);
        return;
    }
    const Color tint = colour_of(risk.color, MISSING_RISK);
    // glass and shot share a builder and differ in stem length, 0.42 against 0.1. A shape name
    // that matches none of these ends up as a bottle, so a risky item still has a body.
    if (risk.shape == "tallcan") tall_can(assets_, parent, tint);
    else if (risk.shape == "glass") glass(assets_, parent, tint, 0.42f);
    else if (risk.shape == "shot") glass(assets_, parent, tint, 0.1f);
    else if (risk.shape == "vape") vape(assets_, parent, tint);
    else risky_bottle(assets_, parent, tint);
}

void TovrinRoadObject::build_puddle(Node* parent) {
    // The three flat discs are stacked at rising heights, 0.018, 0.033 and 0.045, so the lighter
    // ones are not buried in the one below; the topmost is a narrow glowing streak.
    assets_.art().ellipsoid(parent, {0.0f, 0.018f, 0.0f}, {1.67f, 0.026f, 1.28f}, Color::hex(0x546B70));
    assets_.art().ellipsoid(parent, {0.19f, 0.033f, 0.1f}, {0.96f, 0.018f, 0.64f}, Color::hex(0x809BA4));
    assets_.art().ellipsoid(parent, {-0.29f, 0.045f, 0.27f}, {0.47f, 0.016f, 0.068f}, Color::hex(0xA3BAC3), true);
}

}  // namespace solvane

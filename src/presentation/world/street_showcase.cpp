// The street as the hero's portrait set: a showcase corner behind the hero, the podium, the
// dimmed lineup neighbours, and the home camera the player swings by dragging.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "domain/geometry.h"
#include "presentation/world/assets.h"
#include "presentation/world/street.h"

namespace solvane {
namespace {

constexpr double NEIGHBOUR_LIGHT = 0.4;

struct ShowcaseSlot {
    const char* sign;
    float z;
};
// A sign must match the first text of a plan entry's sign exactly, or its slot stays empty.
constexpr std::array<ShowcaseSlot, 5> SLOTS{{{"TUCK SHOP", 8.5f},
                                             {"FRESH BAKERY", 17.2f},
                                             {"FRUIT & VEG", 25.5f},
                                             {"PHONE REPAIRS", 33.4f},
                                             {"BARBER SHOP", 41.4f}}};

// The turn from a yaw toward a goal along the shorter arc.
double shorter_arc(double from, double to) {
    // fmod leaves the difference within one turn either way, so a single correction is enough.
    // From 0.1 to 6.2 the difference is 6.1, more than half a turn, and becomes about -0.18.
    double d = std::fmod(to - from, TAU);
    if (d > TAU / 2) d -= TAU;
    if (d < -TAU / 2) d += TAU;
    return d;
}

}  // namespace

void TovrinStreet::build_showcase_corner() {
    showcase_corner = root->add<Node>();
    showcase_corner->name = "showcase corner";
    MaterialRef road = assets_.models().texture_material("road-handheld", {1, 3, 1});
    road->specular = false;
    floor_quad(showcase_corner, {0.0f, -0.015f, 59.0f}, {10.53f, 82.0f}, road);
    // A copy, so the new scale leaves the pavement elsewhere as it was; pave must already be set
    // when this runs.
    auto stones = std::make_shared<Material>(*pave);
    stones->uv_scale.y = 48.0f * pave->uv_scale.y / float(TILE);  // stones the size they have on the road tiles
    for (const float s : {-1.0f, 1.0f}) floor_quad(showcase_corner, {6.48f * s, 0.088f, 45.0f}, {2.38f, 48.0f}, stones);

    std::array<bool, SLOTS.size()> taken{};
    for (const V1PlanEntry& entry : assets_.models().street_data().plan) {
        if (entry.kind != "shop" || entry.x > 0.0 || entry.sign.empty()) continue;
        for (std::size_t slot = 0; slot < SLOTS.size(); ++slot) {
            // The first plan entry with a wanted sign fills the slot; later ones with the same
            // sign find it taken and are passed over.
            if (taken[slot] || entry.sign.front() != SLOTS[slot].sign) continue;
            taken[slot] = true;
            for (const bool right : {false, true}) {
                Node* shop = showcase_corner->add<Node>();
                // The same shop is built on both sides; the right-hand copy makes a half turn and
                // is shifted so that it does not stand straight opposite its twin.
                shop->position = right ? glm::vec3(10.1f, 0.0f, SLOTS[slot].z + 2.5f) : glm::vec3(-10.25f, 0.0f, SLOTS[slot].z);
                shop->rotation.y = right ? float(TAU / 2) : 0.0f;
                shop->scale = SIDE_SCALE;
                for (const V1Part& part : entry.parts) assets_.models().make(shop, part);
                dress_front(shop, entry, glm::vec3(0.0f), glm::vec3(1.0f));
                batch(shop, assets_.batch_material());  // never moved, so merged like the rows: the home screen costs few draws
            }
            break;
        }
    }
    Node* tree = TovrinArt::joint(showcase_corner, {-6.97f, 0.0f, 13.2f});
    assets_.art().cylinder(tree, {0.0f, 1.1f, 0.0f}, {0.15f, 2.2f, 0.15f}, Color::hex(0x604a37));
    assets_.art().ellipsoid(tree, {0.0f, 2.34f, 0.0f}, {1.24f, 1.12f, 1.13f}, Color::hex(0x4d8a43));
    assets_.art().ellipsoid(tree, {0.43f, 2.18f, -0.08f}, {0.92f, 0.91f, 0.95f}, Color::hex(0x5f9e47));
    for (int i = 0; i < 3; ++i)
        assets_.art().box(showcase_corner, {-7.2f, 0.28f, 16.5f + 0.52f * float(i)}, {0.46f, 0.56f, 0.47f},
                       Color::hex(i == 1 ? 0xa26031 : 0x3f6872));
}

void TovrinStreet::build_shop_stage() {
    shop_stage = root->add<Node>();
    shop_stage->name = "shop stage";
    assets_.art().cylinder(shop_stage, {0.0f, 0.015f, 0.0f}, {2.66f, 0.018f, 2.66f}, Color::hex(0x162743));
    assets_.art().cylinder(shop_stage, {0.0f, 0.028f, 0.0f}, {2.49f, 0.016f, 2.49f}, Color::hex(0xfec84b), true);
    assets_.art().cylinder(shop_stage, {0.0f, 0.039f, 0.0f}, {2.28f, 0.013f, 2.28f}, Color::hex(0x203953));
    for (const float s : {-1.0f, 1.0f}) {
        assets_.art().box(shop_stage, {1.2f * s, 0.15f, 0.24f}, {0.21f, 0.26f, 0.29f}, Color::hex(0x25303e));
        assets_.art().box(shop_stage, {1.2f * s, 0.285f, 0.24f}, {0.16f, 0.018f, 0.23f}, Color::hex(0x63eacc), true);
    }
    shop_stage->visible = false;
}

void TovrinStreet::drag_view(glm::vec2 delta) {
    orbit.x = std::clamp(orbit.x - 0.009f * delta.x, -0.74f, 0.8f);
    orbit.y = std::clamp(orbit.y + 0.006f * delta.y, -0.03f, 0.41f);
}

void TovrinStreet::lineup(int index) {
    const int count = int(TovrinHeroes::ALL.size());
    if (neighbours.empty())
        for (int slot = 0; slot < 2; ++slot) neighbours.push_back(std::make_unique<TovrinHeroRig>(assets_, root));
    for (int slot = 0; slot < 2; ++slot) {
        TovrinHeroRig& figure = *neighbours[slot];
        const TovrinHero& wanted = TovrinHeroes::ALL[positive_mod(index + (slot == 0 ? -1 : 1), count)];
        // Dresses a figure again just when its hero changes or a human figure is still at full
        // light, so repeated calls do not restyle it.
        if (figure.clothes.id != wanted.id || (figure.human && figure.portrait_light == 1.0))
            figure.reset_style(wanted, NEIGHBOUR_LIGHT);
        figure.node->scale = glm::vec3(0.83f);
        figure.node->visible = true;
    }
}

void TovrinStreet::showcase(double clock, double blend, bool shop, double dt, bool gallery, bool explore) {
    showcase_corner->visible = true;
    shop_stage->visible = shop || gallery;
    set_fog(31.0f, 66.0f);

    const float yaw = explore ? orbit.x : gallery ? 0.19f : 0.37f;
    const float radius = gallery ? 4.25f : 3.83f;
    // The eye circles the origin: a yaw of 0.37 at radius 3.83 puts it near (1.39, 1.22, -3.57).
    // While exploring, the yaw comes from the drag even in the gallery, but the gallery radius
    // still holds.
    const glm::vec3 eye{radius * std::sin(yaw), 1.22f + (explore ? 2.0f * orbit.y : 0.0f), -radius * std::cos(yaw)};
    aim_camera(eye, {0.0f, shop || gallery ? 0.37f : 0.72f, 0.0f}, blend);

    hero->pose(nullptr, clock, dt, false, true);
    // Taken after aim_camera(), so the neighbours follow the view as it stands now.
    const glm::vec3 right = glm::normalize(glm::cross(camera.forward, camera.up));
    for (int slot = 0; slot < int(neighbours.size()); ++slot) {
        TovrinHeroRig& figure = *neighbours[slot];
        figure.node->visible = gallery;
        if (!gallery) continue;
        figure.pose(nullptr, clock, dt, false, true);
        const float side = slot == 0 ? -1.0f : 1.0f;
        glm::vec3 at = right * (1.16f * side) + camera.forward * 0.93f;
        at.y = 0.0f;
        figure.node->position = at;
    }
    animate_portrait_street(dt);
    hero_box->visible = false;
}

void TovrinStreet::animate_portrait_street(double dt) {
    street_time += dt;
    for (int i = 0; i < int(traffic.size()); ++i) {
        Traffic& kombi = traffic[i];
        const float direction = i % 2 == 0 ? -1.0f : 1.0f;
        const double speed = (i % 2 == 0 ? 4.9 : 5.5) * direction;
        // The place comes from portrait_kombi_z() alone; speed just turns the body and the wheels,
        // so change both together to keep the wheels from sliding.
        kombi.node->position = {3.76f * direction, 0.0f, float(portrait_kombi_z(i, street_time))};
        kombi.node->rotation.y = speed < 0.0 ? float(TAU / 2) : 0.0f;
        kombi.node->visible = true;
        spin_wheels(kombi, speed);
    }
    for (int i = 0; i < int(pedestrians.size()); ++i) {
        Pedestrian& person = pedestrians[i];
        Node* node = person.node->node;
        const float side = person.entry.x > 0 ? 1.0f : person.entry.x < 0 ? -1.0f : 0.0f;
        const double phase = 0.19 * street_time + 1.72 * i;
        const double band = 5.5 + 8.0 * (i % 6);
        // Each person sways 7.3 either way about the centre of a band: person 2 has 21.5 and walks
        // from 14.2 to 28.8. The phase step of 1.72 per index keeps them out of time with one
        // another.
        node->position = {side * (6.3f + 0.28f * float(i % 3)), 0.091f, float(band + 7.3 * std::sin(phase))};
        // The cosine is the sine's slope, so its sign tells which way the person is walking;
        // positive means growing z.
        const double goal = std::cos(phase) > 0.0 ? TAU / 2 : 0.0;
        // Covers part of the turn each frame, 0.064 of it at a dt of 0.016; the cap at 1 stops a
        // long frame from overshooting.
        node->rotation.y += float(shorter_arc(node->rotation.y, goal) * std::min(4.0 * dt, 1.0));
        node->visible = true;
        // The rate goes from 0.65 at the turning points to 0.99 in mid-stretch, so the legs keep
        // moving during a turn.
        person.node->animate("Walk", dt, 0.65 + 0.34 * std::abs(std::cos(phase)));
    }
}

}  // namespace solvane

/*
 * Keeps an endless street moving past a runner who stays at z = 0. The constructor builds the
 * pieces once; layout then turns the distance run into wrapped positions for road tiles, shop
 * rows, kombis and pedestrians, while follow moves the camera and advances street_time. Layout
 * reads that clock for whatever moves by itself, so a run needs both calls. The static placement
 * functions hold no state, and plan coordinates are scaled by SIDE_SCALE on their way into the
 * world.
 */
#include "presentation/world/street.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "domain/geometry.h"
#include "presentation/world/assets.h"
#include "presentation/world/run_camera.h"

namespace solvane {
namespace {

constexpr double WRAP_LEAD = 235.0;  // street-data units behind the far end where a row reappears



}  // namespace

TovrinStreet::TovrinStreet(TovrinAssets& assets, Scene& scene)
    : camera(scene.camera), lighting(scene.environment), assets_(assets) {
    root = scene.root.add<Node>();
    root->name = "street";
    build_environment();
    build_street();
    build_showcase_corner();
    build_shop_stage();
    props = root->add<Node>();
    props->name = "props";
    hero = std::make_unique<TovrinHeroRig>(assets_, root);
    hero_box = assets_.art().wire(root, TovrinArt::AQUA);
    hero_box->visible = false;
    camera.fov_y_degrees = 60.0f;
    camera.far_plane = 220.0f;
    layout(0.0);
    showcase(0.0, 1.0);
}

void TovrinStreet::build_environment() {
    Environment& env = lighting;
    env.sky = Sky{};
    env.sky.top = Color::hex(0x79b6df);
    env.sky.horizon = Color::hex(0xe1eeef);
    env.sky.ground_horizon = Color::hex(0xcfe2ee);
    env.sky.ground_bottom = Color::hex(0xa4583a);
    env.sky.fog_amount = 0.15f;
    env.ambient = Color::hex(0xe8ebef);
    env.ambient_energy = 0.57f;
    env.fog.enabled = true;
    env.fog.color = Color::hex(0xcfdbdf);
    set_fog(58.0f, 138.0f);
    // Pitched 57° down, turned 32° about the vertical.
    env.sun.enabled = true;
    env.sun.direction = glm::normalize(glm::vec3(-0.289f, -0.839f, -0.462f));
    env.sun.color = Color::hex(0xfff1dc);
    env.sun.energy = 0.78f;
    env.sun.shadows = true;
    env.sun.shadow_distance = 33.0f;
    env.sun.shadow_blur = 1.0f;
    env.point.enabled = true;
    env.point.position = {0.7f, 3.12f, -2.8f};
    env.point.range = 6.0f;
    env.point.energy = 0.64f;
    env.point.color = Color::hex(0xf4e2cb);
    env.point.layer_mask = 0x2u;
}

void TovrinStreet::set_fog(float start, float end) {
    lighting.fog.start = start;
    lighting.fog.end = end;
}

// Nine tiles of 21 make a loop of 189, and the result runs from -147 up to but not including 42.
// Tile 0 starts at -131; tile 8 starts at 37 and by distance 5 has jumped to -147.
double TovrinStreet::tile_z(double distance, int tile) {
    const double span = TILE * PIECES;
    return positive_fmod(distance + TILE * tile + 16.0, span) - 147.0;
}

// Scenery speeds up smoothly from 1 to 1.12 times the road between 650 and 1550. The polynomial
// reaches 450 with slope 1 at p = 1, just where the linear term takes over, so neither position
// nor speed jumps: 1550 gives 1550 + 0.12 * 450 = 1604.
double TovrinStreet::scenery_distance(double d) {
    const double p = std::clamp((d - 650.0) / 900.0, 0.0, 1.0);
    const double extra = 900.0 * p * p * p * (1.0 - 0.5 * p) + std::max(0.0, d - 1550.0);
    return d + 0.12 * extra;
}

// Plan z goes in and world z comes out; the wrap keeps z in [-235, 25) before scaling. For 30, the
// remainder of 265 by 260 is 5, giving -230 and then -193.2.
double TovrinStreet::wrap_street(double z) {
    return (positive_fmod(z + WRAP_LEAD, SPAN) - WRAP_LEAD) * SIDE_SCALE.z;
}

int TovrinStreet::row_region(double lowered_z) {
    return std::clamp(int(std::floor((24.0 - lowered_z) / ROW_LENGTH)), 0, ROWS - 1);
}

// Gives a place inside the row, so the row's own offset has to be taken out. Lowered z -30 falls
// in row 2 and becomes 22, or 18.48 scaled; with no travel or shift layout puts that row at
// -43.68, and the sum is -25.2, which is -30 * 0.84.
glm::vec3 TovrinStreet::facade_offset(double plan_x, double lowered_z) {
    const double x = plan_x * SIDE_SCALE.x;
    const double inset = std::copysign(std::max(std::abs(x) - KERB_INSET, 0.0), x);
    return {float(inset), 0.0f, float((lowered_z + ROW_LENGTH * row_region(lowered_z)) * SIDE_SCALE.z)};
}

// Own motion, vz * time, is added in plan units before the wrap, so a mover loops with the street.
// People move toward the road but not across its middle; kombis are held within 3.75 of it.
glm::vec3 TovrinStreet::side_position(const V1PlanEntry& entry, double travel, double time) {
    const bool person = entry.kind == "person";
    double x = entry.x * SIDE_SCALE.x;
    if (person) x = std::copysign(std::max(std::abs(x) - KERB_INSET, 0.0), x);
    else x = std::clamp(x, -3.75, 3.75);
    return {float(x), person ? 0.1f : 0.0f, float(wrap_street(entry.z + travel + entry.vz * time))};
}

std::optional<std::string> TovrinStreet::swapped_sign(const std::string& text, double plan_x, double lowered_z) {
    if ((plan_x < 0 && text == "ORENA HARDWARE") || (plan_x > 0 && text == "KOVA MOTOR SPARES" && lowered_z > -16.0))
        return std::string(SWAPPED_SIGN);
    return std::nullopt;
}

double TovrinStreet::portrait_kombi_z(int index, double time) {
    const double direction = index % 2 == 0 ? -1.0 : 1.0;
    const double speed = (index % 2 == 0 ? 4.9 : 5.5) * direction;
    return positive_fmod(108.0 + 65.0 * (index / 2) + 2.5 * index + time * speed, 216.0) - 102.0;
}

void TovrinStreet::layout(double distance) {
    for (int i = 0; i < int(sections.size()); ++i) sections[i]->position.z = float(tile_z(distance, i));
    // Divided by the scale because wrap_street multiplies it back. Kombis keep to the road's
    // distance, while pedestrians share the shops' travel, so those standing still do not slide
    // past the shopfronts.
    const double side_travel = distance / SIDE_SCALE.z + course_shift;
    const double scenery_travel = scenery_distance(distance) / SIDE_SCALE.z + course_shift;
    for (int i = 0; i < int(shop_rows.size()); ++i)
        shop_rows[i]->position.z = float(wrap_street(scenery_travel - ROW_LENGTH * i));
    for (Traffic& kombi : traffic) position_side(kombi, side_travel);
    for (Pedestrian& person : pedestrians) position_side(person, scenery_travel);
}

void TovrinStreet::position_side(Pedestrian& person, double travel) {
    Node* node = person.node->node;
    node->position = side_position(person.entry, travel, street_time);
    node->visible = node->position.z > VISIBLE_FAR && node->position.z < VISIBLE_NEAR;
}

void TovrinStreet::position_side(Traffic& kombi, double travel) {
    kombi.node->position = side_position(kombi.entry, travel, street_time);
    kombi.node->rotation.y = kombi.entry.vz < 0.0 ? float(TAU / 2) : 0.0f;
    spin_wheels(kombi, kombi.entry.vz * SIDE_SCALE.z);
    kombi.node->visible = kombi.node->position.z > VISIBLE_FAR && kombi.node->position.z < VISIBLE_NEAR;
}

void TovrinStreet::spin_wheels(Traffic& kombi, double speed) {
    const double angle = positive_fmod(std::abs(speed) * street_time / (0.286 * 1.09), TAU);
    for (Node* wheel : kombi.wheels) wheel->rotation.x = float(angle);
}

void TovrinStreet::animate_street(double dt) {
    street_time += dt;
    for (Pedestrian& person : pedestrians) {
        // Hidden people keep moving through street_time, but their clips stand still until they
        // are back in view.
        if (!person.node->node->visible) continue;
        person.node->animate(person.entry.style_text.count("act") ? person.entry.style_text.at("act") : "Idle", dt,
                             person.entry.vz != 0.0 ? 1.04 : 0.92);
    }
}

void TovrinStreet::aim_camera(glm::vec3 eye, glm::vec3 look, double blend) {
    camera.position += (eye - camera.position) * float(blend);
    camera_target += (look - camera_target) * float(blend);
    if (glm::length(camera.position - camera_target) > 0.1f) camera.look_at(camera_target);
}

void TovrinStreet::follow(const TovrinRunner& model, double dt, bool steady, bool debug) {
    showcase_corner->visible = false;
    shop_stage->visible = false;
    for (auto& n : neighbours) n->node->visible = false;
    set_fog(58.0f, 138.0f);

    RunCamera::follow(camera, camera_target, flight_camera_y, model, dt, steady);
    animate_street(dt);

    hero_box->visible = debug;
    if (debug) {
        const Box body = model.body();
        // The body is given by its lower corner, while the marker is placed by its centre.
        hero_box->position = {float(body.lower.x + body.size.x / 2), float(body.lower.y + body.size.y / 2),
                              float(body.lower.z + body.size.z / 2)};
        hero_box->scale = {float(body.size.x), float(body.size.y), float(body.size.z)};
    }
}

}  // namespace solvane

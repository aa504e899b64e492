#include "presentation/gallery/model_board.h"

#include "domain/maths.h"
#include "presentation/gallery/board_caption.h"
#include "presentation/gallery/board_layout.h"
#include "presentation/road/hwindi.h"
#include "presentation/road/kombi_art.h"
#include "presentation/road/power_art.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

constexpr float CAPTION_HEIGHT = 0.22f;

using Kind = TovrinEncounter::Kind;

// A textured floor laid flat, as the street lays its road, earth and pavement.
void floor(V1Models& models, Node* parent, const std::string& texture, glm::vec3 at, float width, float length,
           glm::vec3 repeat, const Color& tint) {
    MaterialRef m = models.texture_material(texture, repeat);
    m->base_color = tint;
    auto* quad = parent->add<MeshInstance>(models.primitive("plane"), m);
    quad->position = at;
    quad->rotation.x = -PI / 2;
    quad->scale = {width, length, 1.0f};
    quad->cast_shadow = false;
}

// The first few entries of one side of the plan, as the street places them (without wrapping).
void shop_row(V1Models& models, Node* parent, float side) {
    const glm::vec3 ratio(0.84f, 0.88f, 0.84f);
    int placed = 0;
    for (const V1PlanEntry& e : models.street_data().plan) {
        if (e.kind == "person" || e.kind == "kombi" || e.x * side <= 0) continue;
        Node* building = parent->add<Node>();
        building->position = {float(e.x) * ratio.x - 1.32f * side, 0.0f, float(e.z - 16.0) * ratio.z};
        building->scale = ratio;
        for (const V1Part& part : e.parts) {
            MeshInstance* m = models.make(building, part);
            // The street swaps one hardware shop's board for another's on the left side.
            if (m && side < 0 && part.sign_text == "ORENA HARDWARE") m->material = models.sign_material("SIMVA HARDWARE");
        }
        if (++placed == 14) break;
    }
}

void lay_street(TovrinAssets& assets, Node* board) {
    V1Models& models = assets.models();
    const float length = 120.0f;
    const float middle = 10.0f - length / 2;
    floor(models, board, "earth", {0.0f, -0.04f, middle}, 90.0f, length, {20.0f, length / 21.0f * 8.0f, 1.0f},
          Color::hex(0xd0c0b5));
    floor(models, board, "road-handheld", {0.0f, 0.0f, middle}, 10.53f, length, {1.0f, length / 7.0f, 1.0f},
          Color::hex(0xaaa9a2));
    for (const float s : {-1.0f, 1.0f}) {
        floor(models, board, "pave", {6.48f * s, 0.09f, middle}, 2.38f, length, {1.0f, length / 10.5f, 1.0f},
              Color::hex(0xbdb8b0));
        assets.art().box(board, {5.3f * s, 0.035f, middle}, {0.1f, 0.1f, length}, Color::hex(0xb4aa9c));
        shop_row(models, board, s);
    }

    // The skyline, squeezed toward the street as the street places it.
    for (const V1Part& part : models.street_data().horizon)
        if (MeshInstance* m = models.make(board, part)) m->position *= glm::vec3(0.65f, 0.63f, 0.71f);
}

void place_obstacles(V1Models& models, Node* board) {
    const V1StreetData& street = models.street_data();
    for (std::size_t i = 0; i < street.jump.size(); ++i) {
        Node* crate = TovrinArt::joint(board, {-2.1f + 2.1f * float(i), 0.0f, -9.0f});
        crate->scale = {0.68f, 0.66f, 0.61f};
        for (const V1Part& part : street.jump[i]) models.make(crate, part);
    }
    for (std::size_t i = 0; i < street.duck.size(); ++i) {
        Node* bar = TovrinArt::joint(board, {-1.05f + 2.1f * float(i), 0.0f, -13.0f});
        bar->scale = {0.77f, 0.67f, 0.67f};
        for (const V1Part& part : street.duck[i]) models.make(bar, part);
    }
}

void place_items(V1Models& models, Node* board, const std::shared_ptr<Font>& font) {
    const V1ItemData& items = models.item_data();
    float x = -3.6f;
    int shown = 0;
    for (std::size_t v = 0; v < items.risks.size(); ++v) {
        if (!items.risks[v].model) continue;
        Node* item = TovrinArt::joint(board, {x, 0.0f, 1.6f});
        item->scale = glm::vec3(0.91f);
        models.model_tree(item, *items.risks[v].model);
        // Every other name a line higher, so that neighbouring names never run together.
        const float y = 1.0f + (shown++ % 2 ? 1.2f * CAPTION_HEIGHT : 0.0f);
        board_caption(board, font, {x, y, 1.6f}, items.risks[v].name, CAPTION_HEIGHT);
        x += 1.05f;
    }
}

void place_kombis(TovrinAssets& assets, Node* board, const std::shared_ptr<Font>& font) {
    Node* parked = TovrinArt::joint(board, {-2.1f, 0.0f, -4.0f});
    assets.kombis().instantiate_at(parked, TovrinKombiArt::STRIPES[1]);
    auto* conductor = parked->add<TovrinHwindi>(assets.art(), font);
    TovrinEncounter kombi(3, Kind::KOMBI, -1, 40.0);
    kombi.hwindi = TovrinEncounter::Hwindi::BEER;
    conductor->pose(kombi, kombi.at + 0.6 - 0.1 * 12.0, 12.0, false);
    Node* traffic = TovrinArt::joint(board, {3.75f, 0.0f, -8.0f});
    traffic->rotation.y = PI;
    assets.kombis().rolling_wheels(assets.kombis().instantiate_at(traffic, TovrinKombiArt::STRIPES[2], true));
}

void place_powers(TovrinAssets& assets, Node* board, const std::shared_ptr<Font>& font) {
    const Kind powers[] = {Kind::MAGNET, Kind::JETPACK, Kind::BOUNCE};
    for (int i = 0; i < 3; ++i) {
        Node* view = TovrinArt::joint(board, {0.6f + 1.3f * float(i), 0.0f, -0.6f});
        Node* shiny = TovrinArt::joint(view, {0.0f, 0.66f, 0.0f});
        shiny->scale = glm::vec3(1.23f);
        assets.power().pickup(shiny, powers[i]);
        assets.power().ring(view, {0.0f, 0.035f, 0.0f}, TovrinPowerArt::tint(powers[i]))->scale = glm::vec3(1.16f);
        board_caption(board, font, {0.6f + 1.3f * float(i), 1.5f, -0.6f},
                      std::string(TovrinEncounter::power_name(powers[i])), CAPTION_HEIGHT);
    }
}

}  // namespace

void build_model_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    scene.camera.position = {0.0f, 4.6f, 9.0f};
    scene.camera.look_at({0.0f, 1.0f, -4.0f});
    scene.camera.fov_y_degrees = 60.0f;
    scene.environment.fog.enabled = true;
    scene.environment.fog.start = 58.0f;
    scene.environment.fog.end = 138.0f;
    scene.environment.sun.shadow_distance = 30.0f;

    Node* board = scene.root.add<Node>();
    board->name = "models";
    lay_street(assets, board);
    // Obstacle looks across the lanes, at the road view's scale.
    place_obstacles(assets.models(), board);
    // The catalogue's model-tree items in a row.
    place_items(assets.models(), board, font);
    // A parked kombi in the left lane with its conductor reaching out, and one in traffic.
    place_kombis(assets, board, font);
    // On a tall screen: the lanes with their kombis, obstacles, power-ups and items, from above.
    frame_tall_board(scene, {-4.4f, 0.0f, -14.0f}, {6.3f, 2.5f, 2.2f}, aspect, 0.75f);

    // The three power-ups on their rings.
    place_powers(assets, board, font);
}

}  // namespace solvane

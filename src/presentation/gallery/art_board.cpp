/*
 * Sets up camera, fog and lights, then fills one board node with rows of shapes, a few special
 * cases and their captions. The camera, fog and shadow values suit a wide screen; frame_tall_board
 * then adjusts them for a tall one, so they have to be set before it is called. Shapes are placed
 * by their centre, with the top of the ground at y = 0.
 */
#include "presentation/gallery/art_board.h"

#include "presentation/gallery/board_caption.h"
#include "presentation/gallery/board_layout.h"
#include "platform/gfx/shapes.h"
#include "presentation/world/assets.h"
#include "presentation/world/veska_temporal.h"

namespace solvane {
namespace {

constexpr float CAPTION_HEIGHT = 0.32f;
constexpr std::uint32_t CAPTION_OUTLINE = 0x1d2a33;

}  // namespace

void build_art_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    scene.camera.position = {0.0f, 4.2f, 7.6f};
    scene.camera.look_at({0.0f, 0.6f, -1.0f});
    scene.camera.fov_y_degrees = 60.0f;
    scene.environment.fog.enabled = true;
    scene.environment.fog.start = 20.0f;
    scene.environment.fog.end = 60.0f;
    scene.environment.sky.fog_amount = 0.15f;
    scene.environment.sun.shadow_distance = 20.0f;
    scene.environment.point.enabled = true;
    scene.environment.point.position = {3.6f, 1.6f, 1.2f};
    scene.environment.point.color = Color::hex(0xf4e2cb);
    scene.environment.point.range = 5.0f;
    scene.environment.point.energy = 0.9f;

    Node* board = scene.root.add<Node>();
    board->name = "board";
    assets.art().box(board, {0.0f, -0.12f, -20.0f}, {140.0f, 0.1f, 140.0f}, Color::hex(0x9c8f82))->name = "floor";
    // Centred at -0.05 and 0.1 thick, the ground has its top at 0, while the floor's top is at
    // -0.07, so the two surfaces do not coincide.
    MeshInstance* ground = assets.art().box(board, {0.0f, -0.05f, -1.0f}, {12.0f, 0.1f, 8.0f}, Color::hex(0xbdb8b0));
    ground->name = "ground";
    // The box covers the ground's footprint, x from -6 to 6 and z from -1 - 4 = -5 to -1 + 4 = 3,
    // and is high enough to take in the captions. Change it together with the ground.
    frame_tall_board(scene, {-6.0f, 0.0f, -5.0f}, {6.0f, 2.6f, 3.0f}, aspect, 1.15f);

    const Color colours[] = {TovrinArt::PAPER, TovrinArt::LIME, TovrinArt::AQUA, TovrinArt::AMBER, TovrinArt::ALERT};
    // One column a colour, at x = -4, -2, 0, 2 and 4, with the shaded shape 0.4 to one side and
    // the flat one 0.4 to the other. The count has to match the array above.
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.0f * float(i);
        const Color& c = colours[i];
        // Each centre is half the shape's height above the ground, here 0.7 / 2 = 0.35, so that it
        // stands on it; a new height needs a new y.
        assets.art().box(board, {x - 0.4f, 0.35f, -3.0f}, {0.7f, 0.7f, 0.7f}, c)->cast_shadow = true;
        assets.art().box(board, {x + 0.4f, 0.35f, -3.0f}, {0.7f, 0.7f, 0.7f}, c, true)->cast_shadow = true;
        assets.art().ellipsoid(board, {x - 0.4f, 0.4f, -1.2f}, {0.8f, 0.8f, 0.8f}, c)->cast_shadow = true;
        assets.art().ellipsoid(board, {x + 0.4f, 0.25f, -1.2f}, {0.6f, 0.5f, 0.9f}, c, true)->cast_shadow = true;
        assets.art().cylinder(board, {x - 0.4f, 0.5f, 0.6f}, {0.5f, 1.0f, 0.5f}, c)->cast_shadow = true;
        assets.art().cylinder(board, {x + 0.4f, 0.25f, 0.6f}, {0.2f, 0.5f, 0.2f}, c, true)->cast_shadow = true;
    }
    // A box with its hitbox outline, scaled the way the hitbox view scales them.
    const glm::vec3 body_at{-4.0f, 0.74f, 2.4f}, body_size{0.62f, 1.48f, 0.48f};
    assets.art().box(board, body_at, body_size, TovrinArt::AQUA.darkened(0.35f))->cast_shadow = true;
    MeshInstance* outline = assets.art().wire(board, TovrinArt::AQUA);
    outline->position = body_at;
    // Two per cent larger than the box, so the lines stand just off its faces instead of
    // coinciding with them.
    outline->scale = body_size * 1.02f;
    // A mirrored part must look the same as its original: the front face flips with the determinant.
    MeshInstance* mirrored = assets.art().box(board, {-2.0f, 0.5f, 2.4f}, {-1.0f, 1.0f, 1.0f}, TovrinArt::AMBER);
    mirrored->cast_shadow = true;
    mirrored->rotation.y = 0.6f;
    // A lying cylinder is a turned one.
    MeshInstance* lying = assets.art().cylinder(board, {0.2f, 0.3f, 2.4f}, {0.6f, 1.6f, 0.6f}, TovrinArt::LIME);
    // About a quarter turn, which lays the 1.6 height along x. The cylinder then rests on the
    // ground because its centre is at 0.3, half its 0.6 thickness.
    lying->rotation.z = 1.5708f;
    lying->cast_shadow = true;
    // The time effects at rest on the showcase, on a pivot like the hero rig's.
    Node* rig = TovrinArt::joint(board, {3.0f, 0.0f, 2.2f});
    VeskaTemporal temporal(assets.art(), rig);
    temporal.display("showcase", 1.0, false);
    // A plain body in the figure's place: 1.7 high and centred at 0.85, it reaches from the pivot
    // up to 1.7.
    assets.art().ellipsoid(rig, {0.0f, 0.85f, 0.0f}, {0.5f, 1.7f, 0.4f}, Color::hex(0x4a3b6b))->cast_shadow = true;

    board_caption(board, font, {-4.0f, 1.35f, -3.0f}, "box · shaded / flat", CAPTION_HEIGHT, CAPTION_OUTLINE);
    // This one names no shape; it shows how the font draws symbols.
    board_caption(board, font, {0.0f, 1.35f, -3.0f}, "★ ◆ ⚑ ↻ ▶ ‹ › …", CAPTION_HEIGHT, CAPTION_OUTLINE);
    board_caption(board, font, {-4.0f, 1.1f, -1.2f}, "ellipsoid", CAPTION_HEIGHT, CAPTION_OUTLINE);
    board_caption(board, font, {-4.0f, 1.35f, 0.6f}, "cylinder", CAPTION_HEIGHT, CAPTION_OUTLINE);
}

}  // namespace solvane

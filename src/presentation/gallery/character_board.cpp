#include "presentation/gallery/character_board.h"

#include <algorithm>
#include <string>

#include "content/road_items.h"
#include "domain/maths.h"
#include "presentation/gallery/board_caption.h"
#include "presentation/gallery/board_layout.h"

#include "presentation/world/assets.h"

namespace solvane {
namespace {

constexpr float CAPTION_HEIGHT = 0.13f;

using Kind = TovrinEncounter::Kind;

constexpr float FIGURE_TOP = 2.2f;  // a standing figure with its caption above it
// Looking down from the front: low on a wide screen, steeper on a tall one, so that rows behind
// show over the heads of the rows in front.
constexpr float WIDE_ELEVATION = 0.1f, TALL_ELEVATION = 0.5f;

// Where figure i of `count` stands: in rows of `columns` read like a page, the first row
// farthest back (highest on the screen) and each next one `row_depth` nearer, centred on x = 0
// (the camera looks along +z, so +x is on its left).
glm::vec3 spot_of(std::size_t i, std::size_t count, std::size_t columns, float spacing, float row_depth) {
    const std::size_t row = i / columns, rows = (count + columns - 1) / columns;
    const std::size_t in_row = std::min(columns, count - row * columns);
    const float x = (0.5f * float(in_row - 1) - float(i % columns)) * spacing;
    return {x, 0.0f, float(rows - 1 - row) * row_depth};
}

// Figures in one row on a wide screen, in rows of a few on a tall one.
std::size_t columns_for(float aspect, std::size_t count, std::size_t tall_columns) {
    return aspect >= 1.0f ? count : std::min(count, tall_columns);
}

// The camera before the figures, framing all of them, and a shadow map that reaches them.
void frame_figures(Scene& scene, const std::vector<glm::vec3>& spots, float half_width, float aspect,
                   bool rows_everywhere = false) {
    glm::vec3 lower(1e9f), upper(-1e9f);
    for (const glm::vec3& p : spots) {
        lower = glm::min(lower, p - glm::vec3(half_width, 0.0f, 0.4f));
        upper = glm::max(upper, p + glm::vec3(half_width, FIGURE_TOP, 0.4f));
    }
    const bool one_row = aspect >= 1.0f && !rows_everywhere;
    frame_board(scene.camera, lower, upper, aspect, one_row ? WIDE_ELEVATION : TALL_ELEVATION, true);
    scene.environment.sun.shadow_distance = 2.2f * glm::length(scene.camera.position - (lower + upper) * 0.5f);
}

// A warm studio: a floor to stand on, the camera in front of the figures (they face −z).
Node* stage(TovrinAssets& assets, Scene& scene, float width, float depth) {
    scene.environment.sky.enabled = true;
    scene.environment.sun.shadow_distance = 20.0f;
    scene.environment.point.enabled = true;
    scene.environment.point.position = {0.7f, 3.12f, -2.8f};
    scene.environment.point.range = 12.0f;
    scene.environment.point.energy = 0.64f;
    scene.environment.point.color = Color::hex(0xf4e2cb);
    scene.environment.point.layer_mask = V1Character::PORTRAIT_LAYER;
    Node* board = scene.root.add<Node>();
    board->name = "characters";
    MeshInstance* floor =
        assets.art().box(board, {0.0f, -0.05f, depth / 2 + 4.5f}, {width, 0.1f, depth + 15.0f}, Color::hex(0xc9b9a3));
    floor->cast_shadow = false;
    return board;
}

TovrinHeroRig* figure(TovrinAssets& assets, HeroFigures& figures, Node* board, glm::vec3 at, const TovrinHero& hero) {
    Node* spot = TovrinArt::joint(board, at);
    figures.push_back(std::make_unique<TovrinHeroRig>(assets, spot));
    TovrinHeroRig* rig = figures.back().get();
    if (hero.id != TovrinHeroes::ALL[0].id) rig->reset_style(hero);
    return rig;
}

TovrinRunner runner_at(double x, int lane) {
    TovrinRunner r(1, TovrinItems::looks());
    r.track.clear();
    r.x = x;
    r.lane = lane;
    return r;
}

}  // namespace

HeroFigures build_hero_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    constexpr float SPACING = 0.78f, ROW_DEPTH = 4.4f;
    const std::size_t count = TovrinHeroes::ALL.size(), columns = columns_for(aspect, count, 3);
    std::vector<glm::vec3> spots;
    for (std::size_t i = 0; i < count; ++i) spots.push_back(spot_of(i, count, columns, SPACING, ROW_DEPTH));
    Node* board = stage(assets, scene, 12.0f, spots.front().z);
    HeroFigures figures;
    for (std::size_t i = 0; i < count; ++i) {
        TovrinHeroRig* rig = figure(assets, figures, board, spots[i], TovrinHeroes::ALL[i]);
        rig->pose(nullptr, 0.0, 1.0 / 60.0, false, true);
        board_caption(board, font, spots[i] + glm::vec3(0.0f, 2.02f, 0.0f), std::string(TovrinHeroes::ALL[i].name),
                      CAPTION_HEIGHT);
    }
    frame_figures(scene, spots, 0.45f, aspect);
    return figures;
}

HeroFigures build_pose_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font, float aspect) {
    constexpr float SPACING = 1.5f, HERO_GAP = 4.4f, ROW_DEPTH = 4.4f;
    HeroFigures figures;
    struct State {
        const char* name;
        void (*set)(TovrinRunner&);
    };
    const State states[] = {
        {"run", [](TovrinRunner&) {}},
        {"lane change", [](TovrinRunner& r) { r.lane = 1; r.x = 0.4; }},
        {"jump peak", [](TovrinRunner& r) { r.jump_time = 0.4; r.y = 1.1; }},
        {"roll", [](TovrinRunner& r) { r.slide_time = 0.45; }},
        {"landing", [](TovrinRunner& r) { r.landing_time = 0.13; }},
        {"crash", [](TovrinRunner& r) { r.crash = 1; }},
        {"protected", [](TovrinRunner& r) { r.protection = 1.0; }},
        {"jet", [](TovrinRunner& r) { r.power_kind = Kind::JETPACK; r.power_end = r.distance + 110.0; r.y = 1.0; }},
        {"bouncing", [](TovrinRunner& r) { r.power_kind = Kind::BOUNCE; r.power_end = r.distance + 50.0; r.jump_time = 0.3; r.y = 0.8; }},
    };
    const std::size_t count = sizeof states / sizeof states[0], columns = columns_for(aspect, count, 3);
    // The runner's states in rows, and the guardian's the same behind them.
    const float hero_depth = spot_of(0, count, columns, SPACING, ROW_DEPTH).z + HERO_GAP;
    std::vector<glm::vec3> spots;
    for (int hero_row = 0; hero_row < 2; ++hero_row)
        for (std::size_t i = 0; i < count; ++i)
            spots.push_back(spot_of(i, count, columns, SPACING, ROW_DEPTH) +
                            glm::vec3(0.0f, 0.0f, float(1 - hero_row) * hero_depth));
    Node* board = stage(assets, scene, 16.0f, spots.front().z);
    for (int hero_row = 0; hero_row < 2; ++hero_row) {
        const TovrinHero& hero = hero_row == 0 ? TovrinHeroes::ALL[0] : TovrinHeroes::lookup("guardian");
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 at = spots[std::size_t(hero_row) * count + i];
            Node* lane = TovrinArt::joint(board, at);
            TovrinHeroRig* rig = figure(assets, figures, lane, {0.0f, 0.0f, 0.0f}, hero);
            TovrinRunner r = runner_at(0.0, 0);
            states[i].set(r);
            // A few frames, so the lean and the fall have built up as they would in a run.
            const int frames = std::string(states[i].name) == "crash" ? 40 : 8;
            for (int k = 0; k < frames; ++k) rig->pose(&r, 0.0, 1.0 / 60.0, true, false);
            rig->node->position.x = -float(r.x);  // each figure in its own column
            if (hero_row == 0 || columns < count)
                board_caption(board, font, at + glm::vec3(0.0f, 2.55f, 0.0f), states[i].name, CAPTION_HEIGHT);
        }
    }
    frame_figures(scene, spots, 0.7f, aspect, true);  // the guardian's row stands before the runner's
    return figures;
}

HeroFigures build_timebreaker_board(TovrinAssets& assets, Scene& scene, const std::shared_ptr<Font>& font,
                                    float aspect) {
    constexpr float SPACING = 0.95f, ROW_DEPTH = 4.4f;
    HeroFigures figures;
    struct Phase {
        const char* label;
        const char* phase;
        double time;
    };
    const Phase phases[] = {{"showcase", "showcase", 0.19 * 3.6}, {"running", "running", 1.8},
                            {"rewind", "rewind", 0.3},             {"victory", "victory", 0.9},
                            {"record", "record", 0.6},            {"second chance", "", 0.0}};
    const std::size_t count = sizeof phases / sizeof phases[0], columns = columns_for(aspect, count, 2);
    std::vector<glm::vec3> spots;
    for (std::size_t i = 0; i < count; ++i) spots.push_back(spot_of(i, count, columns, SPACING, ROW_DEPTH));
    Node* board = stage(assets, scene, 10.0f, spots.front().z);
    for (std::size_t i = 0; i < count; ++i) {
        Node* spot = TovrinArt::joint(board, spots[i]);
        // After the results' turn she faces the camera of the run, behind her: face this one instead.
        const std::string phase = phases[i].phase;
        if (phase == "victory" || phase == "record") spot->rotation.y = float(PI);
        TovrinHeroRig* rig = figure(assets, figures, spot, {0.0f, 0.0f, 0.0f}, TovrinHeroes::lookup("veska"));
        TovrinRunner r = runner_at(0.0, 0);
        const bool showing = std::string(phases[i].phase) == "showcase";
        rig->pose(showing ? nullptr : &r, phases[i].time, 1.0 / 60.0, std::string(phases[i].phase) == "running", showing);
        rig->veska_visual(phases[i].phase, phases[i].time, false);
        board_caption(board, font, spots[i] + glm::vec3(0.0f, 2.05f, 0.0f), phases[i].label, CAPTION_HEIGHT);
    }
    frame_figures(scene, spots, 0.6f, aspect);
    return figures;
}

}  // namespace solvane

#include "presentation/gallery/character_board.h"

#include "domain/maths.h"
#include "presentation/gallery/board_caption.h"
#include <string>

#include "presentation/world/art.h"

namespace solvane {
namespace {

constexpr float CAPTION_HEIGHT = 0.13f;

using Kind = TovrinEncounter::Kind;

// A warm studio: a floor to stand on, the camera in front of the figures (they face −z).
Node* stage(Scene& scene, float width, glm::vec3 eye, glm::vec3 target) {
    scene.environment.sky.enabled = true;
    scene.environment.sun.shadow_distance = 20.0f;
    scene.environment.point.enabled = true;
    scene.environment.point.position = {0.7f, 3.12f, -2.8f};
    scene.environment.point.range = 12.0f;
    scene.environment.point.energy = 0.64f;
    scene.environment.point.color = Color::hex(0xf4e2cb);
    scene.environment.point.layer_mask = V1Character::PORTRAIT_LAYER;
    scene.camera.position = eye;
    scene.camera.look_at(target);
    scene.camera.fov_y_degrees = 30.0f;
    Node* board = scene.root.add<Node>();
    board->name = "characters";
    MeshInstance* floor = TovrinArt::box(board, {0.0f, -0.05f, 0.0f}, {width, 0.1f, 6.0f}, Color::hex(0xc9b9a3));
    floor->cast_shadow = false;
    return board;
}

TovrinHeroRig* figure(HeroFigures& figures, Node* board, glm::vec3 at, const TovrinHero& hero) {
    Node* spot = TovrinArt::joint(board, at);
    figures.push_back(std::make_unique<TovrinHeroRig>(spot));
    TovrinHeroRig* rig = figures.back().get();
    if (hero.id != TovrinHeroes::ALL[0].id) rig->reset_style(hero);
    return rig;
}

TovrinRunner runner_at(double x, int lane) {
    TovrinRunner r(1);
    r.track.clear();
    r.x = x;
    r.lane = lane;
    return r;
}

}  // namespace

HeroFigures build_hero_board(Scene& scene, const std::shared_ptr<Font>& font) {
    Node* board = stage(scene, 12.0f, {0.0f, 1.35f, -9.4f}, {0.0f, 0.95f, 0.0f});
    HeroFigures figures;
    for (std::size_t i = 0; i < TovrinHeroes::ALL.size(); ++i) {
        const float x = (3.5f - float(i)) * 0.78f;  // the camera looks along +z, so +x is on its left
        TovrinHeroRig* rig = figure(figures, board, {x, 0.0f, 0.0f}, TovrinHeroes::ALL[i]);
        rig->pose(nullptr, 0.0, 1.0 / 60.0, false, true);
        board_caption(board, font, {x, 2.02f, 0.0f}, std::string(TovrinHeroes::ALL[i].name), CAPTION_HEIGHT);
    }
    return figures;
}

HeroFigures build_pose_board(Scene& scene, const std::shared_ptr<Font>& font) {
    Node* board = stage(scene, 16.0f, {0.0f, 5.2f, -13.0f}, {0.0f, 1.2f, 1.6f});
    scene.camera.fov_y_degrees = 36.0f;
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
    const std::size_t count = sizeof states / sizeof states[0];
    for (int row = 0; row < 2; ++row) {
        const TovrinHero& hero = row == 0 ? TovrinHeroes::ALL[0] : TovrinHeroes::lookup("guardian");
        for (std::size_t i = 0; i < count; ++i) {
            const float x = (4.0f - float(i)) * 1.5f;
            const float z = row == 0 ? 0.0f : 3.2f;
            Node* lane = TovrinArt::joint(board, {x, 0.0f, z});
            TovrinHeroRig* rig = figure(figures, lane, {0.0f, 0.0f, 0.0f}, hero);
            TovrinRunner r = runner_at(0.0, 0);
            states[i].set(r);
            // A few frames, so the lean and the fall have built up as they would in a run.
            const int frames = std::string(states[i].name) == "crash" ? 40 : 8;
            for (int k = 0; k < frames; ++k) rig->pose(&r, 0.0, 1.0 / 60.0, true, false);
            rig->node->position.x = -float(r.x);  // each figure in its own column
            if (row == 0) board_caption(board, font, {x, 2.55f, z}, states[i].name, CAPTION_HEIGHT);
        }
    }
    return figures;
}

HeroFigures build_timebreaker_board(Scene& scene, const std::shared_ptr<Font>& font) {
    Node* board = stage(scene, 10.0f, {0.0f, 1.3f, -7.6f}, {0.0f, 1.0f, 0.0f});
    HeroFigures figures;
    struct Phase {
        const char* label;
        const char* phase;
        double time;
    };
    const Phase phases[] = {{"showcase", "showcase", 0.19 * 3.6}, {"running", "running", 1.8},
                            {"rewind", "rewind", 0.3},             {"victory", "victory", 0.9},
                            {"record", "record", 0.6},            {"second chance", "", 0.0}};
    const std::size_t count = sizeof phases / sizeof phases[0];
    for (std::size_t i = 0; i < count; ++i) {
        const float x = (2.5f - float(i)) * 0.95f;
        Node* spot = TovrinArt::joint(board, {x, 0.0f, 0.0f});
        // After the results' turn she faces the camera of the run, behind her: face this one instead.
        const std::string phase = phases[i].phase;
        if (phase == "victory" || phase == "record") spot->rotation.y = float(PI);
        TovrinHeroRig* rig = figure(figures, spot, {0.0f, 0.0f, 0.0f}, TovrinHeroes::lookup("veska"));
        TovrinRunner r = runner_at(0.0, 0);
        const bool showing = std::string(phases[i].phase) == "showcase";
        rig->pose(showing ? nullptr : &r, phases[i].time, 1.0 / 60.0, std::string(phases[i].phase) == "running", showing);
        rig->veska_visual(phases[i].phase, phases[i].time, false);
        board_caption(board, font, {x, 2.05f, 0.0f}, phases[i].label, CAPTION_HEIGHT);
    }
    return figures;
}

}  // namespace solvane

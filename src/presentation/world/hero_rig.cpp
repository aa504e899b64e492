/*
 * Builds the hero figure and moves it each frame. reset_style() replaces the whole rig with a
 * dressed character, or with the guardian made of toolkit parts when the hero has no wardrobe or
 * the character cannot be built. pose() then runs the motion rules, applies the result to the rig
 * and passes it on as a clip or as joint angles. Whether `human` is set decides between the two
 * figures throughout. Power-up gear is made under the rig when first needed, and one hero gets
 * extra effects, face shapes and watch lights driven by veska_visual().
 */
#include "presentation/world/hero_rig.h"

#include <cmath>
#include <cstdio>

#include "domain/maths.h"
#include "presentation/world/assets.h"
#include "presentation/road/power_art.h"
#include "presentation/world/veska_look.h"

namespace solvane {
namespace {

// The toolkit's parts cast no shadow by default; the guardian's pieces are passed through here to
// turn it on.
MeshInstance* shadowed(MeshInstance* m) {
    m->cast_shadow = true;
    return m;
}

}  // namespace

// Gives the dressing instructions for a character. An authored asset wins over a body made of
// parts, and a look with neither gives no style, which leads reset_style() to the guardian.
std::optional<V1Character::Style> TovrinHeroRig::wardrobe(const TovrinHero& hero) {
    const TovrinHeroLook& look = hero.look;
    if (!look.asset.empty()) {
        return V1Character::Style{{"asset", look.asset}, {"height", look.height}, {"portrait_clip", look.portrait_clip}};
    }
    if (look.body.empty()) return std::nullopt;
    V1Character::Style style = {{"body", look.body},   {"hair", look.hair},     {"skin", look.skin},
                                {"shirt", look.shirt}, {"shorts", look.shorts}, {"shoe", look.shoe},
                                {"sole", look.sole},   {"accent", look.accent}, {"trim", look.trim},
                                {"height", look.height}, {"shape", look.shape}};
    // Added only when the look names one, so otherwise the key is absent rather than empty.
    if (!look.hair_color.empty()) style["hair_color"] = look.hair_color;
    return style;
}

TovrinHeroRig::TovrinHeroRig(TovrinAssets& assets, Node* parent) : assets_(assets) {
    node = parent->add<Node>();
    node->name = "hero";
    reset_style(TovrinHeroes::ALL[0], 1.0);
}

void TovrinHeroRig::reset_style(const TovrinHero& style, double light) {
    if (rig) node->detach(rig);
    human.reset();
    clothes = style;
    portrait_light = light;
    problem.clear();
    rig = node->add<Node>();
    rig->name = "rig";
    // These raw pointers belong to the rig just detached. They must be cleared before the new
    // figure is built, because a character leaves them null and apply_gear() and pose_guardian()
    // test for that.
    shoulder = visor = nullptr;
    arms = legs = {};
    pack = nullptr;
    shoes = {};

    if (std::optional<V1Character::Style> look = wardrobe(style)) {
        V1Character::Style& dress = *look;
        dress["portrait_light"] = light;
        dress["outfit"] = style.outfit;
        human = std::make_unique<V1Character>(assets_, rig);
        // A failed build may leave some nodes behind, so the rig is emptied before the guardian
        // goes into it. The reason stays in `problem` after the fallback.
        if (!human->build(dress, false, problem)) {
            std::fprintf(stderr, "hero %.*s: %s\n", int(style.id.size()), style.id.data(), problem.c_str());
            rig->clear_children();
            human.reset();
        }
    }
    if (!human) build_guardian();

    // Gear hung under the old rig. Null here makes show_power() build it again under the new one
    // when it is next needed.
    flight_gear = nullptr;
    exhaust = {};
    boost_ring = nullptr;
    temporal.reset();
    face_tracks.clear();
    watch_lights.clear();
    // Needs the finished character, since build_timebreaker() reads its actor; a fallback guardian
    // goes without.
    if (style.id == "veska" && human) build_timebreaker();
    reset_motion();
}

// Assembles the guardian as a small tree of joints. Everything hangs from `shoulder`, so pitching
// or lowering that one joint moves the whole body, while the head, arms and legs turn about their
// own joints beneath it. The one helmet mesh serves, at different scales, as torso, head, forearms
// and shins.
void TovrinHeroRig::build_guardian() {
    TovrinArt& art = assets_.art();
    const MeshRef& shell = assets_.helmet();
    // The same height as the default body_height of the pose; pose_guardian() overwrites it each
    // frame.
    shoulder = TovrinArt::joint(rig, {0.0f, 0.82f, 0.0f});
    shadowed(art.ellipsoid(shoulder, {0.0f, 0.0f, 0.0f}, {0.36f, 0.17f, 0.27f}, SEAM));
    shadowed(art.part(shoulder, shell, {0.0f, 0.28f, 0.0f}, {1.2f, 1.16f, 0.95f}, ARMOUR));
    shadowed(art.box(shoulder, {0.0f, 0.31f, -0.155f}, {0.25f, 0.2f, 0.04f}, SEAM));
    MeshInstance* diamond = shadowed(art.box(shoulder, {0.0f, 0.335f, -0.18f}, {0.075f, 0.075f, 0.02f}, ALLOY));
    diamond->rotation.z = PI / 4.0f;
    for (int i = -1; i <= 1; ++i)
        shadowed(art.ellipsoid(shoulder, {0.07f * float(i), 0.235f, -0.178f}, {0.03f, 0.03f, 0.015f}, ENERGY, true));
    shadowed(art.box(shoulder, {0.0f, 0.3f, 0.155f}, {0.24f, 0.22f, 0.04f}, SEAM));
    for (float x : {-0.06f, 0.06f}) shadowed(art.box(shoulder, {x, 0.3f, 0.177f}, {0.02f, 0.15f, 0.01f}, ENERGY, true));
    pack = shadowed(art.ellipsoid(shoulder, {0.0f, 0.25f, 0.245f}, {0.34f, 0.31f, 0.19f}, GUARDIAN_PACK));
    // Hidden until apply_gear() shows it, so gear must be applied again after a change of style.
    pack->visible = false;

    visor = TovrinArt::joint(shoulder, {0.0f, 0.71f, 0.0f});
    shadowed(art.part(visor, shell, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, SHELL));
    shadowed(art.box(visor, {0.0f, 0.0f, -0.14f}, {0.27f, 0.12f, 0.07f}, ALLOY));
    shadowed(art.box(visor, {0.0f, 0.0f, -0.165f}, {0.235f, 0.085f, 0.05f}, SEAM));
    for (float x : {-0.055f, 0.055f}) shadowed(art.box(visor, {x, 0.005f, -0.192f}, {0.05f, 0.022f, 0.01f}, ENERGY, true));
    for (float s : {-1.0f, 1.0f}) {
        MeshInstance* ear = shadowed(art.cylinder(visor, {0.17f * s, 0.0f, 0.0f}, {0.145f, 0.03f, 0.145f}, ALLOY));
        // The cylinder stands along y; a quarter turn about z lays it along x, so its flat ends
        // face sideways.
        ear->rotation.z = PI / 2.0f;
        MeshInstance* centre = shadowed(art.cylinder(visor, {0.187f * s, 0.0f, 0.0f}, {0.07f, 0.01f, 0.07f}, SEAM));
        centre->rotation.z = PI / 2.0f;
    }
    MeshInstance* antenna = shadowed(art.cylinder(visor, {0.11f, 0.23f, 0.0f}, {0.018f, 0.18f, 0.018f}, SEAM));
    antenna->rotation.z = -0.28f;
    // Places the bulb on the antenna's upper end: half its 0.18 length, tilted by 0.28, adds about
    // 0.025 to x and 0.086 to y, giving roughly (0.135, 0.316).
    shadowed(art.ellipsoid(visor, {0.11f + 0.09f * std::sin(0.28f), 0.23f + 0.09f * std::cos(0.28f), 0.0f},
                                  {0.04f, 0.04f, 0.04f}, ENERGY, true));

    for (int k = 0; k < 2; ++k) {
        // Index 0 is the side at negative x, the order in which the pose lists its leg and arm
        // angles.
        const float s = k == 0 ? -1.0f : 1.0f;
        Node* arm = TovrinArt::joint(shoulder, {0.31f * s, 0.33f, 0.0f});
        shadowed(art.ellipsoid(arm, {0.0f, 0.03f, 0.0f}, {0.2f, 0.15f, 0.2f}, ALLOY));
        shadowed(art.ellipsoid(arm, {0.0f, 0.065f, 0.0f}, {0.16f, 0.09f, 0.16f}, SHELL));
        shadowed(art.cylinder(arm, {0.0f, -0.15f, 0.0f}, {0.09f, 0.24f, 0.09f}, SEAM));
        shadowed(art.part(arm, shell, {0.0f, -0.29f, -0.055f}, {0.41f, 0.63f, 0.5f}, ARMOUR));
        shadowed(art.box(arm, {0.0f, -0.29f, -0.14f}, {0.02f, 0.12f, 0.01f}, ENERGY, true));
        shadowed(art.ellipsoid(arm, {0.0f, -0.42f, -0.07f}, {0.1f, 0.11f, 0.1f}, SEAM));
        arms[std::size_t(k)] = arm;

        Node* leg = TovrinArt::joint(shoulder, {0.135f * s, -0.047f, 0.0f});
        shadowed(art.ellipsoid(leg, {0.0f, -0.18f, 0.0f}, {0.17f, 0.32f, 0.18f}, ARMOUR));
        shadowed(art.ellipsoid(leg, {0.0f, -0.345f, -0.02f}, {0.12f, 0.1f, 0.12f}, SEAM));
        shadowed(art.part(leg, shell, {0.0f, -0.49f, 0.0f}, {0.38f, 0.83f, 0.43f}, SHELL));
        shadowed(art.box(leg, {0.0f, -0.49f, -0.09f}, {0.02f, 0.14f, 0.01f}, ENERGY, true));
        shadowed(art.box(leg, {0.0f, -0.4f, -0.085f}, {0.06f, 0.02f, 0.01f}, SEAM));
        shoes[std::size_t(k)] = shadowed(art.ellipsoid(leg, {0.0f, -0.656f, -0.07f}, {0.207f, 0.17f, 0.32f}, ARMOUR));
        shadowed(art.ellipsoid(leg, {0.0f, -0.72f, -0.07f}, {0.2f, 0.05f, 0.31f}, SHELL));
        // The lowest piece: with the body at 0.82 and the leg straight, its underside is at 0.82 -
        // 0.047 - 0.75 - 0.014, about 0.009 above the rig's origin.
        shadowed(art.box(leg, {0.0f, -0.75f, -0.07f}, {0.18f, 0.028f, 0.28f}, SEAM));
        shadowed(art.ellipsoid(leg, {0.0f, -0.665f, -0.2f}, {0.15f, 0.1f, 0.09f}, ALLOY));
        legs[std::size_t(k)] = leg;
    }
}

// Adds the effects and collects the handles that veska_visual() drives. It walks the model's nodes
// once, noting where each face shape lives and which watch parts glow. It must run after the
// character is built, because it reads `human` without a test.
void TovrinHeroRig::build_timebreaker() {
    temporal = std::make_unique<VeskaTemporal>(assets_.art(), rig);
    ModelInstance* model = human->actor.get();
    const ModelData& data = model->data();
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        const int mesh = data.nodes[i].mesh;
        if (mesh < 0) continue;
        const ModelMesh& m = data.meshes[std::size_t(mesh)];
        // One shape name may occur on several meshes, so each name keeps a list of node and shape
        // indices and an expression moves them together.
        for (std::size_t s = 0; s < m.shape_names.size(); ++s) face_tracks[m.shape_names[s]].push_back({int(i), int(s)});
        const bool watch = m.name.rfind("Watch_emissive", 0) == 0 || m.name.rfind("Watch_rewind", 0) == 0;
        const auto& parts = model->primitives(int(i));
        // The order matters: the list must be known to hold a part before its first is read, and
        // that part must have a material before its glow is.
        if (!watch || parts.empty() || !parts.front()->material || parts.front()->material->emission_energy <= 0.0f) continue;
        // Copied because the loaded material may be shared; veska_visual() changes the glow later,
        // and that should not reach other users of the original.
        auto light = std::make_shared<Material>(*parts.front()->material);
        for (MeshInstance* p : parts)
            if (p->material == parts.front()->material) p->material = light;
        parts.front()->material = light;
        watch_lights.push_back(light);
    }
}

void TovrinHeroRig::apply_gear(bool has_pack, bool has_shoes) {
    if (human) {
        human->gear(has_pack, has_shoes);
        return;
    }
    if (pack) pack->visible = has_pack;
    // Swaps in another cached material instead of editing the present one, which the torso and
    // thighs share with the shoes.
    for (MeshInstance* shoe : shoes)
        if (shoe) shoe->material = assets_.art().material(has_shoes ? SNEAKERS : ARMOUR);
}

void TovrinHeroRig::reset_motion() {
    motion.reset();
    if (human) human->stop();
}

void TovrinHeroRig::pose(const TovrinRunner* model, double time, double dt, bool running, bool idle) {
    // The last argument asks for joint angles when there is no character; otherwise the frame
    // carries a clip.
    const TovrinHeroFrame f = motion.step(model, time, dt, running, idle, human == nullptr);
    rig->position = f.position;
    rig->rotation = f.rotation;
    rig->visible = f.visible;
    // The same condition that step() applies to its own gear, so the jet and ring shown here agree
    // with the frame.
    show_power(model && !idle && running && model->crash == 0, model, time);
    if (!human) {
        pose_guardian(f.guardian);
        return;
    }
    const TovrinClipRequest& c = f.clip;
    switch (c.mode) {
        case TovrinClipRequest::Mode::PORTRAIT: human->portrait(); break;
        case TovrinClipRequest::Mode::ADVANCE: human->animate(c.name, dt, c.rate); break;
        case TovrinClipRequest::Mode::STILL: human->animate(c.name, dt, 1.0, c.fraction); break;
        case TovrinClipRequest::Mode::RACE: human->race(dt, c.speed); break;
    }
}

void TovrinHeroRig::pose_guardian(const TovrinGuardianPose& g) {
    // The joints are all made together in build_guardian(), so testing this one covers the head,
    // arms and legs as well.
    if (!shoulder) return;
    shoulder->rotation.x = float(g.body_pitch);
    shoulder->position.y = float(g.body_height);
    visor->rotation.y = float(g.head_yaw);
    for (std::size_t k = 0; k < 2; ++k) {
        legs[k]->rotation.x = float(g.leg_pitch[k]);
        arms[k]->rotation = {float(g.arm_pitch[k]), 0.0f, float(g.arm_roll[k])};
    }
}

// Shows or hides the jetpack and the spring ring. Each is built the first time it is needed and
// afterwards only switched by its visible flag, so picking up the same power again makes no new
// nodes. The model may be null, which hides both.
void TovrinHeroRig::show_power(bool active, const TovrinRunner* model, double time) {
    TovrinHeroFrame f;
    TovrinHeroMotion::power_gear(active, model, time, f);
    if (f.jet && !flight_gear) {
        flight_gear = TovrinArt::joint(rig, {0.0f, 1.13f, 0.23f});
        flight_gear->scale = glm::vec3(0.74f);
        assets_.power().jet(flight_gear, TovrinPowerArt::tint(TovrinEncounter::Kind::JETPACK));
        for (int k = 0; k < 2; ++k) {
            const float s = k == 0 ? -1.0f : 1.0f;
            Node* plume = TovrinArt::joint(flight_gear, {0.35f * s, -0.29f, 0.04f});
            plume->rotation.x = -0.21f;
            for (int b = 0; b < 6; ++b) {
                // Six lobes narrow from 0.26 to 0.115 going down. They are 0.103 apart but 0.17
                // long, so they overlap into one flame.
                const float width = 0.26f - 0.029f * float(b);
                assets_.art().ellipsoid(plume, {0.0f, -0.095f - 0.103f * float(b), 0.0f}, {width, 0.17f, width},
                                     TovrinPowerArt::JET_RAINBOW[b], true);
            }
            exhaust[std::size_t(k)] = plume;
        }
    }
    if (flight_gear) {
        flight_gear->visible = f.jet;
        // The lobes hang below the plume's joint, so stretching y lengthens the flame downwards
        // while its root stays at the nozzle.
        if (f.jet)
            for (Node* plume : exhaust) plume->scale = {1.0f, float(f.plume_stretch), 1.0f};
    }
    if (f.spring_ring && !boost_ring)
        boost_ring = assets_.power().ring(rig, {0.0f, 0.035f, 0.0f}, TovrinPowerArt::tint(TovrinEncounter::Kind::BOUNCE));
    if (boost_ring) boost_ring->visible = f.spring_ring;
}

// Applies the special hero's look for a phase, and does nothing for other figures. pose() writes
// the same rotation and clip, so this has to run after it in a frame for its values to show.
void TovrinHeroRig::veska_visual(std::string_view phase, double time, bool reduced) {
    if (!temporal) return;
    temporal->display(phase, time, reduced);
    const VeskaLook look = veska_look(phase, time, reduced);
    // A dt of 0 with a fraction makes the look, not elapsed time, choose the point in the clip.
    if (!look.clip.empty() && human) human->animate(look.clip, 0.0, 1.0, look.fraction);
    // Without a turn, the rotation set by pose() stays.
    if (look.turn) rig->rotation = {0.0f, float(*look.turn), 0.0f};
    // Each expression is written on every call, zeros included, so one from an earlier phase does
    // not linger.
    set_expression("Smile", look.smile);
    set_expression("Victory", look.victory);
    set_expression("Blink", look.blink);
    set_expression("Wink", look.wink);
    set_expression("Concentration", look.focus);
    set_expression("Surprise", look.surprise);
    set_shop_correction(look.loop);
    for (const MaterialRef& light : watch_lights) light->emission_energy = float(look.watch_glow);
}

void TovrinHeroRig::set_expression(const std::string& key, double amount) {
    if (!human) return;
    const auto track = face_tracks.find(key);
    // A shape the model lacks is passed over, so looks can name expressions that not every model
    // has.
    if (track == face_tracks.end()) return;
    for (const auto& [node_index, shape] : track->second) human->set_shape(node_index, shape, float(amount));
}

void TovrinHeroRig::set_shop_correction(double cycle) {
    const std::array<double, 4> w = veska_shop_weights(cycle);
    // Weights and shape names are paired by index, so the two lists must keep the same order and
    // length.
    for (std::size_t k = 0; k < 4; ++k) set_expression(VESKA_SHOP_MORPHS[k], w[k]);
}

}  // namespace solvane

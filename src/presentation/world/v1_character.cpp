/*
 * Turns a style description into an animated figure and keeps it posed. build() comes first, as
 * the playing methods do nothing without a model: it loads the model, scales it to the wanted
 * height, dresses its meshes and, except for pedestrians, fixes extra gear to the bones. After
 * that race() and portrait() both go through animate(), which moves the animator's clock and has
 * show_pose() sample, blend and apply the result. Body shape weights are kept apart from the pose
 * and written over it at each showing, so clips do not undo them.
 */
#include "presentation/world/v1_character.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "domain/maths.h"
#include "platform/window/asset_paths.h"
#include "presentation/world/assets.h"
#include "presentation/world/v1_character_rules.h"

namespace solvane {
namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A missing key, a value that is not text and text that does not parse all end in the fallback, so
// a bad colour does not stop the build.
Color style_color(const V1Character::Style& style, const char* key, const Color& fallback) {
    if (!style.contains(key) || !style[key].is_string()) return fallback;
    return Color::parse(style[key].get<std::string>()).value_or(fallback);
}

double style_number(const V1Character::Style& style, const char* key, double fallback) {
    if (!style.contains(key) || !style[key].is_number()) return fallback;
    return style[key].get<double>();
}

std::string style_text(const V1Character::Style& style, const char* key) {
    if (!style.contains(key) || !style[key].is_string()) return {};
    return style[key].get<std::string>();
}

// A node's transform in its parent's frame, split into the parts a scene node holds.
void set_transform(Node& n, const glm::mat4& m) {
    n.position = glm::vec3(m[3]);
    // The columns of the matrix are the scaled axes, so their lengths are the scale and dividing
    // by them leaves a pure rotation. This needs a matrix without shear, mirroring or a zero
    // scale.
    n.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
    const glm::mat3 turn(glm::vec3(m[0]) / n.scale.x, glm::vec3(m[1]) / n.scale.y, glm::vec3(m[2]) / n.scale.z);
    n.orientation = glm::quat_cast(turn);
}

}  // namespace

V1Character::V1Character(TovrinAssets& assets, Node* parent) : assets_(assets) {
    node = parent->add<Node>();
    node->name = "character";
}

// Turns "assets/people/hero" into "people/hero.glb" before the lookup. A dot anywhere in the path
// counts as an extension. When asset_path() finds nothing, the relative path is returned, never an
// empty one.
std::string V1Character::asset_file(const std::string& asset) {
    std::string relative = asset.rfind("assets/", 0) == 0 ? asset.substr(7) : asset;
    if (relative.find('.') == std::string::npos) relative += ".glb";
    const std::string found = asset_path(relative);
    return found.empty() ? relative : found;
}

bool V1Character::build(const Style& style, bool pedestrian, std::string& error) {
    const std::string asset = style_text(style, "asset");
    authored = !asset.empty();
    const char* body = style_text(style, "body") == "female" ? FEMALE_BODY : MALE_BODY;
    const std::string path = authored ? asset_file(asset) : assets_.models().asset_file(body);
    if (style.contains("portrait_clip") && style["portrait_clip"].is_string()) portrait_clip = style["portrait_clip"];
    trainer_light = style_number(style, "portrait_light", 1.0);
    const int shape = int(style_number(style, "shape", -1.0));
    if (!pedestrian) {
        normal_height = style_number(style, "height", normal_height);
        stride_bias = V1CharacterRules::stride_bias(std::max(shape, 0));
    }

    std::shared_ptr<const ModelData> data = assets_.character_model(path, error);
    if (!data) return false;
    holder = node->add<Node>();
    holder->name = "actor";
    actor = std::make_unique<ModelInstance>(data, holder);
    rest_ = data->rest_pose();
    pose_ = rest_;
    shapes_ = rest_.weights;

    // Height: the head bone at 93 % of the wanted height.
    int head = data->node_index("Head");
    if (head < 0) head = data->node_index("head");
    model_scale = head < 0 ? 1.0 : V1CharacterRules::height_scale(data->rest_world(head)[3].y, normal_height);
    holder->scale = glm::vec3(float(model_scale));
    holder->rotation.y = PI;

    // The order matters: dress_meshes() hands out paint, and build_trainers() needs shoe_dye, both
    // of which paint_clothes() sets.
    if (!authored) paint_clothes(style);
    dress_meshes(style, *data, pedestrian, shape);
    show_pose();

    if (!pedestrian) {
        if (!authored) build_trainers(style);
        build_pack();
    }
    return true;
}

void V1Character::paint_clothes(const Style& style) {
    paint = std::make_shared<Material>();
    paint->shader = assets_.clothing_shader();
    const Color shirt = style_color(style, "shirt", Color::hex(0xffffff));
    shoe_dye = style_color(style, "shoe", Color::hex(0xffffff));
    // One material holds all the clothing colours, so gear() can change the shoes by one uniform.
    // portrait_light goes in beside undimmed colours, whereas the trainers are darkened in code.
    paint->uniforms = {{"skin", style_color(style, "skin", Color::hex(0x8d5a3c))},
                       {"shirt", shirt},
                       {"shorts", style_color(style, "shorts", Color::hex(0x333333))},
                       {"shoes", shoe_dye},
                       {"sole", style_color(style, "sole", Color::hex(DEFAULT_SOLE))},
                       {"accent", style_color(style, "accent", shirt)},
                       {"trim", float(style_number(style, "trim", 0.0))},
                       {"outfit", int(style_number(style, "outfit", 0.0))},
                       {"portrait_light", float(trainer_light)}};
}

void V1Character::dress_meshes(const Style& style, const ModelData& data, bool pedestrian, int shape) {
    const std::string hair = lower(style_text(style, "hair"));
    const MaterialRef hair_paint = assets_.models().paint(style_color(style, "hair_color", Color::hex(DEFAULT_HAIR)));
    V1PaintOptions eye_options;
    eye_options.roughness = 0.32;
    const MaterialRef eye_paint = assets_.models().paint(Color::hex(EYE_COLOR), eye_options);
    // An authored figure below full light stays off the portrait layer, or the fill light would
    // brighten the materials that dim_authored_mesh() has darkened.
    const bool lit_by_portrait = !pedestrian && (!authored || trainer_light >= 1.0);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        const ModelNode& n = data.nodes[i];
        if (n.mesh < 0) continue;
        const std::string name = lower(data.meshes[std::size_t(n.mesh)].name);
        const bool body = name.find("superhero") != std::string::npos;
        const bool hair_mesh = name.find("hair_") != std::string::npos;
        for (MeshInstance* mesh : actor->primitives(int(i))) {
            if (authored) {
                dim_authored_mesh(*mesh);
            } else if (body) {
                mesh->material = paint;
            } else if (hair_mesh || name.find("eyebrow") != std::string::npos) {
                mesh->material = hair_paint;
                // Hair meshes show only on an exact match in lower case, so a style that names no
                // hair hides them all.
                if (hair_mesh) mesh->visible = name == hair;
            } else if (name.find("eyes") != std::string::npos) {
                mesh->material = eye_paint;
            }
            mesh->cast_shadow = !pedestrian;
            mesh->layers = lit_by_portrait ? (1u | PORTRAIT_LAYER) : 1u;
        }
        if (!authored && body && shape >= 0 && std::size_t(shape) < shapes_[i].size())
            shapes_[i][std::size_t(shape)] = float(V1CharacterRules::SHAPE_WEIGHT);
    }
}

void V1Character::dim_authored_mesh(MeshInstance& mesh) {
    if (trainer_light >= 1.0 || !mesh.material) return;
    // Darkens a copy, so other users of the material keep their colours. A light of 0.4 gives
    // darkened(0.6).
    auto copy = std::make_shared<Material>(*mesh.material);
    copy->base_color = copy->base_color.darkened(float(1.0 - trainer_light));
    mesh.material = copy;
}

void V1Character::build_trainers(const Style& style) {
    const ModelData& data = actor->data();
    const float light = float(trainer_light);
    const Color trim = style_color(style, "accent", Color::hex(TRAINER_TRIM)).darkened(1.0f - light);
    const Color sole = style_color(style, "sole", Color::hex(DEFAULT_SOLE)).darkened(1.0f - light);
    const Color foam = Color::hex(TRAINER_FOAM).darkened(1.0f - light);
    const Color upper = shoe_dye.darkened(1.0f - light);
    for (const char* side : {"_l", "_r"}) {
        const int foot = data.node_index(std::string("foot") + side);
        const int toe = data.node_index(std::string("ball_leaf") + side);
        if (foot < 0 || toe < 0) continue;
        const glm::mat4 foot_rest = data.rest_world(foot);
        const glm::vec3 f = glm::vec3(foot_rest[3]);
        const glm::vec3 t = glm::vec3(data.rest_world(toe)[3]);
        // Just under the toe bone's height and 47 % of the way from foot to toe: with the foot at
        // z 0 and the toe at 0.2, the centre is at 0.094.
        const glm::vec3 centre(f.x, t.y - 0.009f, f.z + 0.47f * (t.z - f.z));
        // In metres and turned like the figure, whatever the model's own scale and facing.
        const glm::mat4 placed = glm::translate(glm::mat4(1.0f), centre) *
                                 glm::rotate(glm::mat4(1.0f), float(PI), glm::vec3(0, 1, 0)) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(float(1.0 / model_scale)));
        Node* group = actor->node(foot)->add<Node>();
        group->name = std::string("trainer") + side;
        // placed is in model space; the inverse of the foot's rest transform moves it into the
        // foot's own frame, so the shoe sits right at rest and follows the foot in motion.
        set_transform(*group, glm::inverse(foot_rest) * placed);
        for (const V1TrainerPart& part : v1_trainer_parts()) {
            const Color& color = part.paint == V1TrainerPart::Paint::SOLE    ? sole
                                 : part.paint == V1TrainerPart::Paint::FOAM  ? foam
                                 : part.paint == V1TrainerPart::Paint::UPPER ? upper
                                                                             : trim;
            MeshInstance* m = part.shape == V1TrainerPart::Shape::BOX ? assets_.art().box(group, part.centre, part.size, color)
                                                                      : assets_.art().ellipsoid(group, part.centre, part.size, color);
            m->rotation.z = part.roll;
            m->cast_shadow = true;  // the soles are what meet the ground's shadow
            m->layers = 1u | PORTRAIT_LAYER;
            if (part.paint == V1TrainerPart::Paint::UPPER) trainer_tops.push_back(m);
        }
    }
}

void V1Character::build_pack() {
    const ModelData& data = actor->data();
    const int spine = data.node_index("spine_03");
    if (spine < 0) return;
    const glm::mat4 spine_rest = data.rest_world(spine);
    const float inverse_scale = float(1.0 / model_scale);
    // Dividing by model_scale cancels the holder's scale, so the pack ends up at 0.66 of the
    // wanted height: 1.155 for a figure of 1.75.
    const glm::vec3 at(0.0f, float(0.66 * normal_height / model_scale), -0.147f);
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), glm::vec3(inverse_scale));
    pack = actor->node(spine)->add<Node>();
    pack->name = "rucksack";
    set_transform(*pack, glm::inverse(spine_rest) * placed);
    MeshInstance* bag = assets_.art().ellipsoid(pack, glm::vec3(0.0f), {0.31f, 0.37f, 0.15f}, Color::hex(PACK_COLOR));
    bag->cast_shadow = true;
    assets_.art().ellipsoid(pack, {0.0f, -0.031f, -0.064f}, {0.24f, 0.18f, 0.078f}, Color::hex(POCKET_COLOR));
    pack->visible = false;
}

void V1Character::gear(bool has_pack, bool has_shoes) {
    if (pack) pack->visible = has_pack;
    if (authored || !paint) return;
    const Color color = has_shoes ? Color::hex(SNEAKER_BLUE) : shoe_dye;
    paint->uniforms["shoes"] = color;
    // The trainer tops use plain materials, so the portrait light is worked in here; the uniform
    // above gets the full colour.
    const MaterialRef top = assets_.art().material(color.darkened(float(1.0 - trainer_light)));
    for (MeshInstance* m : trainer_tops) m->material = top;
}

void V1Character::portrait() {
    // Samples the still once and then costs nothing until another clip has played, which makes the
    // names differ.
    if (portrait_sampled && clip == V1CharacterRules::clip_name(portrait_clip)) return;
    animate(portrait_clip, 0.0, 1.0, V1CharacterRules::portrait_fraction(portrait_clip));
    portrait_sampled = true;
}

void V1Character::race(double seconds, double metres_per_second) {
    sprint_rate = V1CharacterRules::next_sprint_rate(sprint_rate, V1CharacterRules::race_rate(stride_bias, metres_per_second),
                                                     seconds);
    animate("Race", seconds, sprint_rate);
}

// length is a fraction of the clip, not seconds. Above zero it holds the figure there, 0.25 of a 2
// s clip being 0.5 s, and ignores seconds and speed; otherwise time runs on. An unknown clip
// returns early and leaves the last pose standing.
void V1Character::animate(const std::string& requested, double seconds, double speed, double length) {
    if (!actor) return;
    const std::string name = V1CharacterRules::clip_name(requested);
    const AnimationClip* next = actor->data().clip(name);
    if (!next) return;
    if (name != clip) {
        // A held pose must appear at once, and with nothing playing there is nothing to fade from.
        const bool fade = animator.playing() && !clip.empty() && length <= 0.0;
        V1Animator started;
        started.current = next;
        started.loops = V1CharacterRules::loops(name);
        if (fade) {
            started.fading_from = animator.current;
            // The old clip stays frozen at this moment while the new one runs.
            started.from_time = animator.time;
            started.fade_left = started.fade_length = V1CharacterRules::CROSS_FADE;
        }
        animator = started;
        clip = name;
    }
    if (length > 0.0) {
        animator.time = std::min(length, 1.0) * double(next->duration);
        animator.fading_from = nullptr;
        animator.fade_left = 0.0;
    } else {
        animator.time += seconds * speed;
        // A loop carries the excess over, 1.3 s in a 1.2 s clip becoming 0.1 s, while other clips
        // hold their last frame.
        if (animator.loops && next->duration > 0.0f) animator.time = std::fmod(animator.time, double(next->duration));
        else animator.time = std::min(animator.time, double(next->duration));
        animator.fade_left = std::max(0.0, animator.fade_left - seconds);
        if (animator.fade_left <= 0.0) animator.fading_from = nullptr;
    }
    show_pose();
}

// Clearing the name makes the next animate() start its clip afresh and without a fade, even if it
// is the same one. The figure stays in the pose last shown.
void V1Character::stop() {
    animator.stop();
    clip.clear();
}

// Stored as well as applied, since show_pose() writes shapes_ over each pose. Indices the model
// does not have are ignored, and so is any call before build().
void V1Character::set_shape(int node_index, int shape, float weight) {
    if (node_index < 0 || std::size_t(node_index) >= shapes_.size()) return;
    auto& w = shapes_[std::size_t(node_index)];
    if (shape < 0 || std::size_t(shape) >= w.size()) return;
    w[std::size_t(shape)] = weight;
    if (actor) actor->set_blend_shape(node_index, shape, weight);
}

void V1Character::show_pose() {
    if (!actor) return;
    const ModelData& data = actor->data();
    if (animator.current) {
        // Both samples start from rest, so a joint that a clip leaves alone does not keep its
        // place from an earlier clip.
        to_ = rest_;
        data.sample(*animator.current, float(animator.time), to_);
        if (animator.fading_from) {
            from_ = rest_;
            data.sample(*animator.fading_from, float(animator.from_time), from_);
            // The weight runs from 0 to 1 as the fade runs out: with a quarter left, the new clip
            // counts for 0.75.
            blend_poses(from_, to_, float(1.0 - animator.fade_left / animator.fade_length), pose_);
        } else {
            std::swap(pose_, to_);
        }
    }
    // Must come after sampling and before apply(), or the sampled weights would replace the
    // figure's body shape.
    for (std::size_t i = 0; i < shapes_.size() && i < pose_.weights.size(); ++i) pose_.weights[i] = shapes_[i];
    actor->apply(pose_);
}

}  // namespace solvane

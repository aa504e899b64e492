/*
 * Draws simple people from boxes, balls and tubes gathered into three instanced batches. A
 * StreetFigure holds the joints and a list of parts; posing turns the joints, and
 * FigureCrowd::update then writes the matrix and colour of each visible figure's parts into the
 * batches. A figure with its own crowd redraws itself after a pose, but one in a shared crowd
 * shows its new pose after that crowd's update is called.
 */
#include "presentation/world/street_figure.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "presentation/world/art.h"

namespace solvane {
namespace {

constexpr double TAU = 6.283185307179586;
constexpr float MODEL_HEIGHT = 1.7f;  // the figure is built at this height, then scaled
const Color DIM = Color::hex(0x1b2430);

// Light 1 keeps the colour and light 0 mixes in 90 percent of DIM; 0.4 gives 0.6 * 0.9 = 0.54.
Color dimmed(const Color& c, double light) { return c.mixed(DIM, float(std::clamp(1.0 - light, 0.0, 1.0) * 0.9)); }

// White, so each instance shows its own colour.
const MaterialRef& crowd_material() {
    static const MaterialRef material = [] {
        auto m = std::make_shared<Material>();
        m->base_color = Color::hex(0xffffff);
        m->roughness = TovrinArt::ROUGHNESS;
        return m;
    }();
    return material;
}

}  // namespace

FigureCrowd::FigureCrowd(Node* parent, bool cast_shadow, std::uint32_t layers) : parent_(parent) {
    // The order has to match the values of Shape, because update uses the shape as the index into
    // batches_.
    const MeshRef meshes[3] = {TovrinArt::cube(), TovrinArt::ball(), TovrinArt::tube()};
    for (int i = 0; i < 3; ++i) {
        batches_[i] = parent->add<Batch>();
        batches_[i]->mesh = meshes[i];
        batches_[i]->material = crowd_material();
        batches_[i]->cast_shadow = cast_shadow;
        batches_[i]->layers = layers;
    }
}

void FigureCrowd::update() {
    for (Batch* b : batches_) {
        b->transforms.clear();
        b->colors.clear();
    }
    // The batches hang under parent_, so world matrices are brought back into its space.
    const glm::mat4 into_parent = glm::inverse(parent_->world_matrix());
    for (const StreetFigure* figure : figures_) {
        if (!figure->node()->visible_in_tree()) continue;
        // A joint's matrix is worked out again just when the joint changes. Build lists parts
        // joint by joint, so neighbours share one matrix; another order would be slower, not
        // wrong.
        const Node* last_joint = nullptr;
        glm::mat4 joint_world(1.0f);
        for (const StreetFigure::Part& part : figure->parts()) {
            if (part.joint != last_joint) {
                last_joint = part.joint;
                joint_world = into_parent * part.joint->world_matrix();
            }
            Batch* b = batches_[int(part.shape)];
            b->transforms.push_back(joint_world * part.local);
            b->colors.push_back(part.colour);
        }
    }
}

StreetFigure::StreetFigure(Node* parent, const FigureStyle& style, FigureCrowd* crowd, std::uint32_t layers)
    : root_(parent->add<Node>()) {
    if (!crowd) {
        own_crowd_ = std::make_unique<FigureCrowd>(root_, (layers & 0x2u) != 0, layers);
        // Joining the crowd comes before build, since build ends by redrawing and the crowd has to
        // know the figure by then. It is known by its address, so the figure must not move.
        own_crowd_->add(this);
    } else {
        crowd->add(this);
    }
    build(style);
}

void StreetFigure::add_part(const Node* joint, Shape shape, glm::vec3 at, glm::vec3 size, const Color& colour) {
    parts_.push_back(Part{joint, glm::scale(glm::translate(glm::mat4(1.0f), at), size), shape, colour});
}

void StreetFigure::build(const FigureStyle& style) {
    parts_.clear();
    // Joints are made once; a later build replaces parts and colours but keeps the joints and
    // their pose.
    if (!body_) {
        body_ = root_->add<Node>();
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? -1.0f : 1.0f;
            legs_[i] = TovrinArt::joint(body_, {0.1f * side, 0.86f, 0.0f});
            arms_[i] = TovrinArt::joint(body_, {0.27f * side, 1.39f, 0.0f});
        }
    }
    // A height of 1.68 gives 0.988. The ground shadow hangs on root_, so it neither scales nor
    // bobs with the body.
    body_->scale = glm::vec3(style.height / MODEL_HEIGHT);
    for (int i = 0; i < 2; ++i) {
        add_part(legs_[i], Shape::BOX, {0.0f, -0.2f, 0.0f}, {0.17f, 0.42f, 0.19f}, style.female ? style.shirt : style.shorts);
        add_part(legs_[i], Shape::BOX, {0.0f, -0.6f, 0.0f}, {0.12f, 0.44f, 0.13f}, style.skin);
        add_part(legs_[i], Shape::BOX, {0.0f, -0.83f, -0.05f}, {0.13f, 0.08f, 0.25f}, style.shoe);
        add_part(arms_[i], Shape::BOX, {0.0f, -0.12f, 0.0f}, {0.12f, 0.24f, 0.14f}, style.shirt);
        add_part(arms_[i], Shape::BOX, {0.0f, -0.4f, 0.0f}, {0.09f, 0.36f, 0.1f}, style.skin);
    }
    add_part(body_, Shape::BOX, {0.0f, 1.14f, 0.0f}, {0.42f, 0.58f, 0.24f}, style.shirt);
    if (style.female) add_part(body_, Shape::BOX, {0.0f, 0.76f, 0.0f}, {0.44f, 0.22f, 0.28f}, style.shirt);
    else add_part(body_, Shape::BOX, {0.0f, 0.8f, 0.0f}, {0.4f, 0.14f, 0.25f}, style.shorts);
    add_part(body_, Shape::TUBE, {0.0f, 1.47f, 0.0f}, {0.1f, 0.08f, 0.1f}, style.skin);
    add_part(body_, Shape::BALL, {0.0f, 1.6f, 0.0f}, {0.24f, 0.28f, 0.25f}, style.skin);
    add_part(body_, Shape::BALL, {0.0f, 1.68f, 0.02f}, {0.26f, 0.17f, 0.27f}, style.hair);
    if (style.female) add_part(body_, Shape::BOX, {0.0f, 1.5f, 0.1f}, {0.24f, 0.3f, 0.08f}, style.hair);
    if (style.ground_shadow)
        add_part(root_, Shape::BALL, {0.0f, 0.002f, 0.02f}, {0.48f, 0.008f, 0.36f}, Color::hex(0x928a78));
    redraw();
}

void StreetFigure::redraw() {
    if (own_crowd_) own_crowd_->update();
}

void StreetFigure::set_act(const std::string& act, double fraction) {
    phase_ = fraction;
    animate(act, 0.0, 0.0);
}

void StreetFigure::animate(const std::string& clip, double dt, double rate) {
    if (clip != act_name_) {
        act_name_ = clip;
        act_ = clip.rfind("Walk", 0) == 0 ? Act::WALK : clip.rfind("Idle_Talking", 0) == 0 ? Act::TALK : Act::IDLE;
    }
    phase_ += dt * rate;
    const double s = std::sin(TAU * phase_);
    switch (act_) {
        case Act::WALK: swing(0.45 * s, 0.4 * s, 0.03 * std::abs(s)); break;
        case Act::TALK:
            // Swing sets both arms, so the raised one must come after it; that arm moves between
            // -1.2 and -0.6.
            swing(0.0, 0.0, 0.0);
            arms_[1]->rotation.x = float(-0.9 + 0.3 * s);
            break;
        case Act::IDLE: swing(0.0, 0.05 * s, 0.0); break;
    }
    redraw();
}

// Sets four limbs and the bob together, so none of them keeps a value from an earlier pose. It
// leaves the body's tilt alone, which is why pose handles that itself.
void StreetFigure::swing(double stride, double arms, double bob) {
    legs_[0]->rotation.x = float(stride);
    legs_[1]->rotation.x = float(-stride);
    arms_[0]->rotation.x = float(-arms);
    arms_[1]->rotation.x = float(arms);
    body_->position.y = float(bob);
}

void StreetFigure::reset_style(const TovrinHero& hero, double portrait_light) {
    FigureStyle style;
    style.female = hero.outfit == 1 || hero.outfit == 3;
    style.shirt = dimmed(Color::hex(hero.coat), portrait_light);
    style.shorts = dimmed(Color::hex(hero.pants.value_or(0x2e3a4c)), portrait_light);
    style.skin = dimmed(Color::hex(hero.skin.value_or(0x8a5a3c)), portrait_light);
    style.shoe = dimmed(Color::hex(0xf1ece2), portrait_light);
    style.hair = dimmed(Color::hex(0x1d1714), portrait_light);
    style.height = 1.68f;
    worn_ = &hero;
    light_ = portrait_light;
    build(style);
}

void StreetFigure::pose(const TovrinRunner* model, double time, double /*dt*/, bool running, bool idle) {
    body_->rotation.x = 0.0f;
    if (idle || !model) {
        root_->position = glm::vec3(0.0f);
        root_->rotation = glm::vec3(0.0f);
        // Set from the clock, with a dt of 0, so the idle cycle takes 2.5 seconds whatever the
        // frame rate.
        phase_ = time * 0.4;
        animate("Idle", 0.0, 0.0);
        return;
    }
    const TovrinRunner& r = *model;
    root_->position = {float(r.x), float(r.y), 0.0f};
    // Leans by the distance from the lane's centre and is level on arrival: 1 unit to the positive
    // side gives -0.04 radians.
    root_->rotation = {0.0f, 0.0f, float(-0.04 * (r.x - r.lane * TovrinEncounter::WIDTH))};
    // The order sets precedence: a crash beats a slide, and a slide beats being in the air.
    if (r.crash != 0) {
        body_->rotation.x = 1.3f;  // fallen forward
        swing(0.2, 1.2, 0.0);
    } else if (r.slide_time > 0.0) {
        swing(-1.2, 1.5, -0.45);
        body_->rotation.x = -0.9f;
    } else if (r.y > 0.05 || r.jump_time > 0.0) {
        swing(0.7, -0.9, 0.0);
    } else {
        // One stride cycle covers 2.6 units at a steady speed; at speed 13 that is five cycles a
        // second.
        const double s = running ? std::sin(TAU * time * r.speed / 2.6) : 0.0;
        swing(0.8 * s, 0.7 * s, 0.05 * std::abs(s));
        body_->rotation.x = running ? -0.12f : 0.0f;
    }
    redraw();
}

}  // namespace solvane

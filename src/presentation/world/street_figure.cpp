#include "presentation/world/street_figure.h"

#include <algorithm>
#include <cmath>

#include "presentation/world/art.h"

namespace solvane {
namespace {

constexpr double TAU = 6.283185307179586;
constexpr float MODEL_HEIGHT = 1.7f;  // the figure is built at this height, then scaled
const Color DIM = Color::hex(0x1b2430);

void set_layers(Node* node, std::uint32_t layers) {
    node->visit([layers](Node& n) {
        if (n.kind() == Node::Kind::MESH) {
            auto& m = static_cast<MeshInstance&>(n);
            m.layers = layers;
            m.cast_shadow = (layers & 0x2u) != 0;  // pedestrians stand on a painted shadow
        }
    });
}

Color dimmed(const Color& c, double light) { return c.mixed(DIM, float(std::clamp(1.0 - light, 0.0, 1.0) * 0.9)); }

}  // namespace

StreetFigure::StreetFigure(Node* parent, const FigureStyle& style, std::uint32_t layers)
    : root_(parent->add<Node>()), layers_(layers), height_(style.height) {
    build(style);
}

void StreetFigure::build(const FigureStyle& style) {
    root_->clear_children();
    body_ = root_->add<Node>();
    body_->scale = glm::vec3(height_ / MODEL_HEIGHT);
    const float hip = 0.86f, shoulder = 1.39f;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Node* leg = TovrinArt::joint(body_, {0.1f * side, hip, 0.0f});
        TovrinArt::box(leg, {0.0f, -0.2f, 0.0f}, {0.17f, 0.42f, 0.19f}, style.female ? style.shirt : style.shorts);
        TovrinArt::box(leg, {0.0f, -0.6f, 0.0f}, {0.12f, 0.44f, 0.13f}, style.skin);
        TovrinArt::box(leg, {0.0f, -0.83f, -0.05f}, {0.13f, 0.08f, 0.25f}, style.shoe);
        legs_[i] = leg;
        Node* arm = TovrinArt::joint(body_, {0.27f * side, shoulder, 0.0f});
        TovrinArt::box(arm, {0.0f, -0.12f, 0.0f}, {0.12f, 0.24f, 0.14f}, style.shirt);
        TovrinArt::box(arm, {0.0f, -0.4f, 0.0f}, {0.09f, 0.36f, 0.1f}, style.skin);
        arms_[i] = arm;
    }
    TovrinArt::box(body_, {0.0f, 1.14f, 0.0f}, {0.42f, 0.58f, 0.24f}, style.shirt);
    if (style.female) TovrinArt::box(body_, {0.0f, 0.76f, 0.0f}, {0.44f, 0.22f, 0.28f}, style.shirt);
    else TovrinArt::box(body_, {0.0f, 0.8f, 0.0f}, {0.4f, 0.14f, 0.25f}, style.shorts);
    TovrinArt::cylinder(body_, {0.0f, 1.47f, 0.0f}, {0.1f, 0.08f, 0.1f}, style.skin);
    TovrinArt::ellipsoid(body_, {0.0f, 1.6f, 0.0f}, {0.24f, 0.28f, 0.25f}, style.skin);
    TovrinArt::ellipsoid(body_, {0.0f, 1.68f, 0.02f}, {0.26f, 0.17f, 0.27f}, style.hair);
    if (style.female) TovrinArt::box(body_, {0.0f, 1.5f, 0.1f}, {0.24f, 0.3f, 0.08f}, style.hair);
    set_layers(body_, layers_);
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
        case Act::TALK: swing(0.0, 0.0, 0.0); arms_[1]->rotation.x = float(-0.9 + 0.3 * s); break;
        case Act::IDLE: swing(0.0, 0.05 * s, 0.0); break;
    }
}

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
    height_ = style.height;
    worn_ = &hero;
    light_ = portrait_light;
    build(style);
}

void StreetFigure::pose(const TovrinRunner* model, double time, double /*dt*/, bool running, bool idle) {
    if (idle || !model) {
        root_->position = glm::vec3(0.0f);
        root_->rotation = glm::vec3(0.0f);
        phase_ = time * 0.4;
        animate("Idle", 0.0, 0.0);
        return;
    }
    const TovrinRunner& r = *model;
    root_->position = {float(r.x), float(r.y), 0.0f};
    root_->rotation = {0.0f, 0.0f, float(-0.04 * (r.x - r.lane * TovrinEncounter::WIDTH))};
    body_->rotation.x = 0.0f;
    if (r.crash != 0) {
        body_->rotation.x = 1.3f;  // fallen forward
        swing(0.2, 1.2, 0.0);
        return;
    }
    if (r.slide_time > 0.0) {
        swing(-1.2, 1.5, -0.45);
        body_->rotation.x = -0.9f;
        return;
    }
    if (r.y > 0.05 || r.jump_time > 0.0) {
        swing(0.7, -0.9, 0.0);
        return;
    }
    const double s = running ? std::sin(TAU * time * r.speed / 2.6) : 0.0;
    swing(0.8 * s, 0.7 * s, 0.05 * std::abs(s));
    body_->rotation.x = running ? -0.12f : 0.0f;
}

}  // namespace solvane

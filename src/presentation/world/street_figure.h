// A simple jointed person from the art primitives: the street's pedestrians and the hero
// until the authored characters take their place. It offers what the street asks of a
// character (a clip to act, played by hand) and of the hero figure (dress as a hero, pose
// from the runner), so the street does not change when the real figures arrive.
//
// A figure's nodes are only its joints; its parts are drawn by a crowd, three instanced
// batches (box, ball, tube) shared by many figures, so a street full of people costs three
// draws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "content/heroes.h"
#include "domain/runner.h"
#include "platform/gfx/node.h"

namespace solvane {

struct FigureStyle {
    bool female = false;
    Color skin = Color::hex(0x8a5a3c);
    Color shirt = Color::hex(0x3f6872);
    Color shorts = Color::hex(0x2e3440);
    Color shoe = Color::hex(0xe8e2d6);
    Color hair = Color::hex(0x1d1714);
    float height = 1.58f;
    bool ground_shadow = false;  // a flat dark disc under the feet in place of a cast shadow
};

class StreetFigure;

class FigureCrowd {
public:
    // The batches go under `parent`; the figures drawn must lie in the same tree.
    FigureCrowd(Node* parent, bool cast_shadow, std::uint32_t layers);
    void add(const StreetFigure* figure) { figures_.push_back(figure); }
    // Redraws every visible figure where its joints stand now.
    void update();

private:
    Node* parent_;
    Batch* batches_[3] = {};
    std::vector<const StreetFigure*> figures_;
};

class StreetFigure {
public:
    // Second render layer: the portrait fill lights it (the hero figures, never pedestrians).
    static constexpr std::uint32_t PORTRAIT_LAYERS = 0x3;
    enum class Shape { BOX, BALL, TUBE };
    struct Part {
        const Node* joint;
        glm::mat4 local;
        Shape shape;
        Color colour;
    };

    // In a shared crowd (which the owner updates), or, without one, drawn by a crowd of its
    // own that the figure updates whenever it is posed or dressed.
    StreetFigure(Node* parent, const FigureStyle& style, FigureCrowd* crowd = nullptr,
                 std::uint32_t layers = PORTRAIT_LAYERS);

    Node* node() const { return root_; }
    const std::vector<Part>& parts() const { return parts_; }

    // Pedestrians: the clip to play ("Walk…", "Idle…", "Idle_Talking…") from a fraction of its cycle.
    void set_act(const std::string& act, double fraction);
    const std::string& act() const { return act_name_; }
    // Plays the clip (switching to it keeps the place in the cycle) for dt at a playback rate.
    void animate(const std::string& clip, double dt, double rate);

    // Hero figure: wear a hero of the catalogue; a portrait light below 1 dims the figure.
    void reset_style(const TovrinHero& hero, double portrait_light = 1.0);
    const TovrinHero* worn() const { return worn_; }
    double portrait_light() const { return light_; }
    // Outside a run (idle) the model is ignored and the figure breathes where it stands.
    void pose(const TovrinRunner* model, double time, double dt, bool running, bool idle);

private:
    enum class Act { WALK, IDLE, TALK };

    void build(const FigureStyle& style);
    void add_part(const Node* joint, Shape shape, glm::vec3 at, glm::vec3 size, const Color& colour);
    void swing(double stride, double arms, double bob);
    void redraw();

    Node* root_ = nullptr;
    Node* body_ = nullptr;
    Node* legs_[2] = {};
    Node* arms_[2] = {};
    std::vector<Part> parts_;
    std::unique_ptr<FigureCrowd> own_crowd_;
    Act act_ = Act::IDLE;
    std::string act_name_;
    double phase_ = 0.0;  // cycles of the clip
    const TovrinHero* worn_ = nullptr;
    double light_ = 1.0;
};

}  // namespace solvane

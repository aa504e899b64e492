// A simple jointed person from the art primitives: the street's pedestrians and the hero
// until the authored characters take their place. It offers what the street asks of a
// character (a clip to act, played by hand) and of the hero figure (dress as a hero, pose
// from the runner), so the street does not change when the real figures arrive.
#pragma once

#include <cstdint>
#include <string>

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
};

class StreetFigure {
public:
    // Second render layer: the portrait fill lights it (the hero figures, never pedestrians).
    static constexpr std::uint32_t PORTRAIT_LAYERS = 0x3;

    StreetFigure(Node* parent, const FigureStyle& style, std::uint32_t layers = 1);

    Node* node() const { return root_; }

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
    void swing(double stride, double arms, double bob);

    Node* root_ = nullptr;
    Node* body_ = nullptr;
    Node* legs_[2] = {};
    Node* arms_[2] = {};
    std::uint32_t layers_ = 1;
    float height_ = 1.58f;
    Act act_ = Act::IDLE;
    std::string act_name_;
    double phase_ = 0.0;  // cycles of the clip
    const TovrinHero* worn_ = nullptr;
    double light_ = 1.0;
};

}  // namespace solvane

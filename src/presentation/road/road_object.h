// The 3D picture of one encounter on the road. A view is built once for one kind and look
// and then lent to any number of encounters of that kind and look in turn: every `draw`
// sets what it shows afresh, so nothing of an earlier encounter shows through.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "content/road_items.h"
#include "domain/runner.h"
#include "platform/gfx/node.h"
#include "presentation/world/v1_model_data.h"

namespace solvane {

class Font;
class TovrinAssets;
class TovrinHwindi;

class TovrinRoadObject : public Node {
public:
    using Kind = TovrinEncounter::Kind;

    static constexpr double DRAW_AHEAD = 78.0;        // nothing further ahead is drawn
    static constexpr double FULL_SIZE_AHEAD = 55.0;   // nearer than this, full size
    static constexpr double HAZARD_BEHIND = 12.0;     // a passed hazard stays in sight this long
    static constexpr float FAR_SCALE = 0.25f;         // the size at DRAW_AHEAD
    static constexpr double POWER_CAPTION_NEAR = 3.0;
    static constexpr double POWER_CAPTION_FAR = 23.0;
    static constexpr double CAPTION_NEAR = 5.0;
    static constexpr double RISK_CAPTION_FAR = 20.0;
    static constexpr double FOOD_CAPTION_FAR = 14.0;
    static constexpr int CAPTION_FONT_SIZE = 34;
    static constexpr double CAPTION_UNITS = 0.0065;      // world units per pixel at rest
    static constexpr double CAPTION_UNITS_MAX = 0.009;
    static constexpr double CAPTION_UNITS_PER_METRE = 0.00018;
    static constexpr double CONTRAST_CAPTION = 1.12;
    static constexpr double TURN_SPEED = 2.6;
    static constexpr double CONTRAST_TURN_SPEED = 1.6;

    explicit TovrinRoadObject(TovrinAssets& assets, std::shared_ptr<Font> font = nullptr);
    ~TovrinRoadObject() override;

    // Builds the model for the kind and look and leaves the view hidden.
    void build(Kind kind, int variant);
    // Places and animates the view for this encounter at the runner's state.
    void draw(const TovrinEncounter& item, const TovrinRunner& runner, bool show_hitboxes, bool contrast);
    // Whether a food's or risky item's caption may show: one at a time, a risky item before
    // any food, the nearest first.
    static bool is_readable_caption(const TovrinEncounter& item, const TovrinRunner& runner, double ahead);

    Kind kind = Kind::WATER;
    int variant = 0;
    Node* body = nullptr;
    Node* cue = nullptr;
    Node* shiny = nullptr;
    Label* caption = nullptr;
    MeshInstance* wire = nullptr;
    TovrinHwindi* conductor = nullptr;
    bool boost_pickup = false;
    int encounter_id = -1;

private:
    void build_obstacle(const std::vector<V1Part>& parts, glm::vec3 size, const Color& wood);
    void build_water(Node* parent);
    void build_food(Node* parent, const V1Food& food, FoodShape shape);
    void build_risk(Node* parent, const V1Risk& risk);
    void build_risky(const TovrinItem& item);
    void build_puddle(Node* parent);
    void build_cue(const Color& colour);
    Label* make_caption(const std::string& title, const Color& tint, float height);
    void show_caption(const TovrinEncounter& item, const TovrinRunner& runner, double ahead, bool contrast);

    TovrinAssets& assets_;
    std::shared_ptr<Font> font_;
    float shiny_base_ = 0.0f;
};

}  // namespace solvane

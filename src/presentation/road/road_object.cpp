/*
 * Builds the node tree of a road view once, then poses it for whichever encounter it is lent to.
 * build must run before draw, which uses body, cue and wire unchecked; shiny, caption and
 * conductor may stay null and are tested. build picks the model from the item's art, and draw sets
 * position and visibility first, then distance scaling, conductor, spin, caption, cue and hitbox
 * frame. Text and frame hang on the view itself rather than on body, so the distance scaling does
 * not touch them.
 */
#include "presentation/road/road_object.h"

#include <algorithm>
#include <cmath>

#include "content/road_items.h"
#include "domain/geometry.h"
#include "platform/gfx/font.h"
#include "presentation/road/hwindi.h"
#include "presentation/world/assets.h"

namespace solvane {
namespace {

const Color FOOD_CAPTION = Color::hex(0xE5FFC1);
const Color RISK_CAPTION = Color::hex(0xFFE5D9);
const Color CAPTION_OUTLINE = Color::hex(0x282020);
const Color RISK_CUE = Color::hex(0xDC6357);
const Color SAND_CUE = Color::hex(0xD6B26C);
// Kept as text because build_risk parses its colour from a string, as it does for catalogue
// entries.
constexpr const char* VAPE_COLOUR = "#44606A";
const Color CRATE_WOOD = Color::hex(0xaf7d53);
const Color BAR_WOOD = Color::hex(0xbaa078);
constexpr float CAPTION_OUTLINE_WIDTH = 0.65f;  // 9 px of outline on 34 px text

template <class T>
const T& entry_at(const std::vector<T>& list, int index) {
    // One default entry per type lives for the whole program, so the returned reference stays
    // valid when the index is negative or past the end.
    static const T missing{};
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)] : missing;
}

glm::vec3 to_glm(const Vec3& v) { return {float(v.x), float(v.y), float(v.z)}; }

}  // namespace

TovrinRoadObject::TovrinRoadObject(TovrinAssets& assets, std::shared_ptr<Font> font)
    : assets_(assets), font_(std::move(font)) { name = "road_object"; }

TovrinRoadObject::~TovrinRoadObject() = default;

// Each call adds new nodes under this one without removing earlier ones, so call it once per view.
void TovrinRoadObject::build(Kind built_kind, int built_variant) {
    kind = built_kind;
    variant = built_variant;
    body = TovrinArt::joint(this, {});
    body->name = "body";
    cue = TovrinArt::joint(body, {});
    cue->name = "cue";
    // A throwaway encounter, so that is_pickup answers for this kind and no second list of pickups
    // is kept here.
    const TovrinEncounter probe(0, kind, 0, 0.0, false, variant);
    const TovrinItem& item = TovrinItems::lookup(kind, variant);

    switch (item.art) {
        case ItemArt::BOTTLE:
            shiny = TovrinArt::joint(body, {});
            build_water(shiny);
            // draw overwrites the joint's y with this height plus the bob, so this value decides
            // where the model rests.
            shiny_base_ = 0.04f;
            break;
        case ItemArt::FOOD:
            shiny = TovrinArt::joint(body, {0.0f, 0.57f, 0.0f});
            build_food(shiny, entry_at(assets_.models().item_data().food, variant), item.shape);
            shiny_base_ = 0.58f;
            caption = make_caption(std::string(item.name), FOOD_CAPTION, 1.12f);
            break;
        case ItemArt::POWER_UP:
            // Switches show_caption to the power-up window, which ignores other captions.
            boost_pickup = true;
            shiny = TovrinArt::joint(body, {0.0f, 0.66f, 0.0f});
            shiny->scale = glm::vec3(1.23f);
            assets_.power().pickup(shiny, kind);
            // The ring hangs on body, not shiny, so it stays flat on the road while the model
            // above it spins and bobs.
            assets_.power().ring(body, {0.0f, 0.035f, 0.0f}, TovrinPowerArt::tint(kind))->scale = glm::vec3(1.16f);
            shiny_base_ = 0.66f;
            caption = make_caption(std::string(item.name), TovrinPowerArt::tint(kind), 1.28f);
            break;
        case ItemArt::CRATE:
            build_obstacle(entry_at(assets_.models().street_data().jump, variant), {0.68f, 0.66f, 0.61f}, CRATE_WOOD);
            break;
        case ItemArt::BAR:
            build_obstacle(entry_at(assets_.models().street_data().duck, variant), {0.77f, 0.67f, 0.67f}, BAR_WOOD);
            break;
        case ItemArt::KOMBI:
            // The wrap keeps the index within the four stripes: variant 5 takes stripe 1.
            assets_.kombis().instantiate_at(body, TovrinKombiArt::STRIPES[positive_mod(variant, 4)]);
            break;
        case ItemArt::PUDDLE: build_puddle(body); break;
        case ItemArt::RISK:
        case ItemArt::VAPE:
        case ItemArt::ARM: build_risky(item); break;
    }
    // Must follow the switch: a non-pickup that was given a shiny part is a risky item, the others
    // are plain hazards.
    if (!probe.is_pickup()) build_cue(shiny ? RISK_CUE : SAND_CUE);
    wire = assets_.art().wire(this, probe.kind == Kind::WATER || probe.kind == Kind::FOOD ? TovrinArt::AQUA : TovrinArt::ALERT);
    wire->visible = false;
    visible = false;
}

void TovrinRoadObject::build_risky(const TovrinItem& item) {
    shiny = TovrinArt::joint(body, {});
    if (item.art == ItemArt::VAPE) {
        V1Risk vape;  // whatever the art's lists hold
        vape.shape = "vape";
        vape.color = VAPE_COLOUR;
        build_risk(shiny, vape);
        caption = make_caption(std::string(item.name), RISK_CAPTION, 1.18f);
    } else {
        build_risk(shiny, entry_at(assets_.models().item_data().risks, variant));
        caption = make_caption(std::string(item.name), RISK_CAPTION, 1.22f);
    }
    shiny->scale = glm::vec3(0.91f);
    shiny_base_ = 0.04f;
    // The tray and its edges belong to body, so they keep still under the turning item.
    assets_.art().box(body, {0.0f, 0.014f, 0.0f}, {0.81f, 0.027f, 0.6f}, Color::hex(0x62413b));
    for (const float side : {-1.0f, 1.0f})
        assets_.art().box(body, {0.37f * side, 0.03f, 0.0f}, {0.045f, 0.022f, 0.6f}, Color::hex(0xc57d64));
}

// The bars lie on the runner's side of the item, and their far ends turn inwards, forming an
// arrowhead that points at it.
void TovrinRoadObject::build_cue(const Color& colour) {
    for (const float side : {-1.0f, 1.0f})
        assets_.art().box(cue, {0.47f * side, 0.014f, 0.79f}, {0.1f, 0.012f, 0.5f}, colour, true)->rotation.y = 0.58f * side;
}

Label* TovrinRoadObject::make_caption(const std::string& title, const Color& tint, float height) {
    auto* label = add<Label>();
    label->font = font_;
    label->text = title;
    label->position = {0.0f, height, 0.0f};
    label->color = tint;
    label->outline_color = CAPTION_OUTLINE;
    label->outline = CAPTION_OUTLINE_WIDTH;
    label->height = label_line_height(font_.get(), CAPTION_FONT_SIZE, CAPTION_UNITS);
    label->visible = false;
    return label;
}

void TovrinRoadObject::draw(const TovrinEncounter& item, const TovrinRunner& runner, bool show_hitboxes, bool contrast) {
    const TovrinEncounter::Phase phase = item.phase(runner.distance, runner.speed);
    const Vec3 at = item.kind == Kind::WATER ? runner.water_position(item) : item.position_on_road(runner.distance);
    position = to_glm(at);
    // The road ahead runs along -z, so an item at z = -30 is 30 ahead and a passed one is
    // negative.
    const double ahead = -at.z;
    // A finished pickup vanishes at once, while a finished hazard stays until it is 12 behind.
    visible = ahead <= DRAW_AHEAD && (!item.done || (!item.is_pickup() && ahead > -HAZARD_BEHIND));
    // The parts keep their old state while hidden; the next visible draw sets them again before
    // they are seen.
    if (!visible) return;

    // Full size up to 55 ahead, a quarter at 78; halfway, at 66.5, the scale is 0.25 + 0.75 * 0.5
    // = 0.625.
    body->scale = glm::vec3(FAR_SCALE + (1.0f - FAR_SCALE) * float(1.0 - smoothstep(FULL_SIZE_AHEAD, DRAW_AHEAD, ahead)));

    if (item.hwindi != TovrinEncounter::Hwindi::NONE && kind == Kind::KOMBI) {
        // Made on first need and then kept, since the same view may later serve a kombi without a
        // conductor and then one with.
        if (!conductor) conductor = body->add<TovrinHwindi>(assets_.art(), font_);
        conductor->pose(item, runner.distance, runner.speed, show_hitboxes);
    } else if (conductor) {
        conductor->visible = false;
    }

    if (shiny) {
        // The id shifts the phase so that neighbouring items do not turn in step.
        const double angle = runner.time * (contrast ? CONTRAST_TURN_SPEED : TURN_SPEED) + item.id * 0.73;
        shiny->rotation.y = float(angle);
        // Doubling the angle gives two bobs per turn, 0.065 up and down.
        shiny->position.y = shiny_base_ + 0.065f * float(std::sin(2.0 * angle));
    }

    if (caption) show_caption(item, runner, ahead, contrast);

    cue->visible = phase == TovrinEncounter::Phase::CUE;
    cue->scale = glm::vec3(contrast ? 1.0f : 1.0f + 0.07f * float(std::sin(12.0 * runner.time)));

    wire->visible = show_hitboxes && phase == TovrinEncounter::Phase::ACTIVE && !item.done;
    if (wire->visible) {
        const Box box = item.hitbox(runner.distance);
        // The box is in road coordinates and the frame is a child of this node, so position is
        // taken off its centre.
        wire->position = to_glm(box.lower) + to_glm(box.size) * 0.5f - position;
        wire->scale = to_glm(box.size);
    }
}

void TovrinRoadObject::show_caption(const TovrinEncounter& item, const TovrinRunner& runner, double ahead, bool contrast) {
    caption->visible = boost_pickup ? ahead >= POWER_CAPTION_NEAR && ahead < POWER_CAPTION_FAR
                                    : is_readable_caption(item, runner, ahead);
    if (!caption->visible) return;
    // Text grows with distance to offset perspective: 0.0065 at 5 ahead, about 0.0081 at 14,
    // capped from about 18.9. The contrast factor comes after the clamp, so it can exceed
    // CAPTION_UNITS_MAX.
    const double units = std::clamp(CAPTION_UNITS + CAPTION_UNITS_PER_METRE * (ahead - CAPTION_NEAR), CAPTION_UNITS,
                                    CAPTION_UNITS_MAX) *
                         (contrast ? CONTRAST_CAPTION : 1.0);
    caption->height = label_line_height(font_.get(), CAPTION_FONT_SIZE, units);
}

}  // namespace solvane

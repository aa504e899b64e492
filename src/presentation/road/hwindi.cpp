/*
 * Builds the figure once from simple shapes, then moves only the parts that act. The constructor
 * keeps pointers to those parts, and each call of pose turns the seconds left into two amounts,
 * raise and extend, that drive the torso, head, arms and offer together. Head parts hang on the
 * torso and follow it, while arms, hand and offer hang on the figure itself and are placed from
 * computed points. The limbs have no real shape until pose has run for a visible figure.
 */
#include "presentation/road/hwindi.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "domain/geometry.h"
#include "platform/gfx/font.h"
#include "presentation/world/art.h"

namespace solvane {

namespace {

const Color WARNING_TEXT = Color::hex(0xffe291);
const Color WARNING_OUTLINE = Color::hex(0x202327);

glm::vec3 mix(glm::vec3 a, glm::vec3 b, float f) { return a + (b - a) * f; }

float smooth(double a, double b, double v) { return float(smoothstep(a, b, v)); }

// An offer that is neither of the two named gets the general warning, and pose then shows no
// object in the hand.
const char* offer_text(TovrinEncounter::Hwindi offer) {
    switch (offer) {
        case TovrinEncounter::Hwindi::BEER: return "One sip?";
        case TovrinEncounter::Hwindi::PACKET: return "Unsafe offer";
        default: return "Watch the arm";
    }
}

}  // namespace

TovrinHwindi::TovrinHwindi(TovrinArt& art, std::shared_ptr<Font> font) {
    name = "hwindi";
    // This upright stands beside GRIP, where the holding hand closes, so moving one means moving
    // the other.
    art.box(this, {0.79f, 1.35f, Z - 0.28f}, {0.07f, 0.38f, 0.055f}, Color::hex(0xaeb2a7));
    art.box(this, {0.855f, 0.43f, Z}, {0.24f, 0.09f, 0.79f}, Color::hex(0x545653));

    torso = TovrinArt::joint(this, {1.13f, 1.09f, Z});
    art.ellipsoid(torso, {0.0f, 0.08f, 0.0f}, {0.38f, 0.5f, 0.35f}, COAT);
    art.box(torso, {0.02f, 0.08f, 0.17f}, {0.025f, 0.32f, 0.021f}, Color::hex(0x525458));
    art.box(torso, {0.09f, 0.12f, 0.17f}, {0.088f, 0.086f, 0.024f}, Color::hex(0x414444));
    art.cylinder(torso, {0.01f, 0.31f, 0.02f}, {0.13f, 0.14f, 0.12f}, SHADE);

    head = TovrinArt::joint(torso, {0.03f, 0.43f, 0.02f});
    art.ellipsoid(head, {0.0f, 0.0f, 0.0f}, {0.25f, 0.29f, 0.24f}, SKIN);
    art.ellipsoid(head, {0.0f, -0.016f, 0.112f}, {0.073f, 0.08f, 0.071f}, SKIN.lightened(0.09f));
    for (const float side : {-1.0f, 1.0f}) {
        art.ellipsoid(head, {0.118f * side, 0.0f, 0.0f}, {0.06f, 0.085f, 0.065f}, SHADE);
        art.ellipsoid(head, {0.062f * side, 0.032f, 0.108f}, {0.05f, 0.024f, 0.023f}, Color::hex(0x221917));
        art.box(head, {0.059f * side, 0.063f, 0.106f}, {0.047f, 0.013f, 0.023f}, CAP)->rotation.z = 0.18f * side;
    }
    art.box(head, {0.0f, -0.069f, 0.11f}, {0.063f, 0.014f, 0.027f}, SHADE);
    art.ellipsoid(head, {0.0f, 0.106f, -0.005f}, {0.272f, 0.136f, 0.254f}, CAP);
    art.ellipsoid(head, {0.0f, 0.087f, 0.1f}, {0.24f, 0.027f, 0.22f}, Color::hex(0x343530));

    for (const float side : {-1.0f, 1.0f}) {
        const float z = Z + 0.17f * side;
        // The legs are set here for good, as pose never touches them. Both segments meet at the
        // same knee point, and the ellipsoid there covers the joint.
        const glm::vec3 hip{1.12f, 0.96f, z}, knee{1.22f, 0.72f, z + 0.08f}, ankle{0.9f, 0.53f, z};
        segment(art.cylinder(this, {}, glm::vec3(1.0f), JEANS), hip, knee, 0.17f);
        segment(art.cylinder(this, {}, glm::vec3(1.0f), JEANS.darkened(0.08f)), knee, ankle, 0.14f);
        art.ellipsoid(this, knee, {0.14f, 0.115f, 0.15f}, JEANS.lightened(0.09f));
        art.ellipsoid(this, ankle + glm::vec3(0.0f, -0.026f, 0.04f), {0.14f, 0.08f, 0.22f}, CAP);
        art.box(this, ankle + glm::vec3(0.0f, -0.06f, 0.04f), {0.13f, 0.024f, 0.19f}, SOLE);
    }

    // Unit cylinders for now: segment gives them place, length and thickness on each pose.
    upper = art.cylinder(this, {}, glm::vec3(1.0f), COAT);
    lower = art.cylinder(this, {}, glm::vec3(1.0f), SKIN);
    hold_upper = art.cylinder(this, {}, glm::vec3(1.0f), COAT);
    hold_lower = art.cylinder(this, {}, glm::vec3(1.0f), SKIN);
    // No pointer is kept to this hand because it never moves; pose ends the holding forearm at the
    // same GRIP.
    art.ellipsoid(this, GRIP, {0.11f, 0.107f, 0.1f}, SKIN);
    hand = art.ellipsoid(this, REST, {0.106f, 0.103f, 0.12f}, SKIN);

    // Both objects are built whatever the offer, so one figure can serve any encounter and pose
    // only switches their visibility.
    bottle = TovrinArt::joint(this, REST);
    art.cylinder(bottle, {0.0f, 0.047f, 0.0f}, {0.141f, 0.256f, 0.141f}, BOTTLE_GLASS);
    art.ellipsoid(bottle, {0.0f, 0.167f, 0.0f}, {0.141f, 0.106f, 0.141f}, BOTTLE_GLASS);
    art.cylinder(bottle, {0.0f, 0.234f, 0.0f}, {0.064f, 0.132f, 0.064f}, BOTTLE_GLASS.lightened(0.12f));
    art.cylinder(bottle, {0.0f, 0.304f, 0.0f}, {0.082f, 0.039f, 0.082f}, Color::hex(0xd5d0b6));
    art.cylinder(bottle, {0.0f, 0.107f, 0.0f}, {0.148f, 0.076f, 0.148f}, Color::hex(0xe8d9b1));
    art.cylinder(bottle, {0.0f, 0.099f, 0.0f}, {0.15f, 0.018f, 0.15f}, Color::hex(0x594126));

    packet = TovrinArt::joint(this, REST);
    art.box(packet, {0.0f, 0.046f, 0.0f}, {0.13f, 0.125f, 0.034f}, Color::hex(0xacaaa3));
    art.box(packet, {0.0f, 0.048f, 0.019f}, {0.05f, 0.048f, 0.012f}, Color::hex(0xb7563d))->rotation.z = PI / 4;

    warning = add<Label>();
    warning->font = std::move(font);
    warning->position = {1.31f, 1.99f, Z + 0.14f};
    warning->color = WARNING_TEXT;
    warning->outline_color = WARNING_OUTLINE;
    warning->outline = 0.6f;
    warning->visible = false;

    reach_box = art.wire(this, TovrinArt::ALERT);
    // The box stays at the fully extended hand's position, so pose only has to show or hide it.
    reach_box->position = EXTENDED;
    reach_box->scale = {0.48f, 0.43f, 0.54f};
    reach_box->visible = false;
}

void TovrinHwindi::segment(Node* limb, glm::vec3 start, glm::vec3 end, float thickness) {
    const glm::vec3 along = end - start;
    const float length = glm::length(along);
    limb->position = (start + end) * 0.5f;
    // The extra 0.04 puts 0.02 beyond each end. A limb from y 0 to y 0.3 is centred at 0.15 and
    // scaled to 0.34.
    limb->scale = {thickness, length + 0.04f, thickness};
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Without this exit a limb of no length would divide by zero below.
    if (length <= 0.0f) {
        limb->orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const glm::vec3 dir = along / length;
    // Rounding can push the product of two unit vectors just past 1, where acos gives no number.
    const float cos_angle = std::clamp(glm::dot(up, dir), -1.0f, 1.0f);
    const glm::vec3 axis = glm::cross(up, dir);
    if (glm::length(axis) < 1e-6f) {
        // Straight up needs no turn; straight down turns half a circle about any level axis.
        limb->orientation = cos_angle > 0.0f ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                             : glm::angleAxis(float(PI), glm::vec3(1.0f, 0.0f, 0.0f));
        return;
    }
    limb->orientation = glm::angleAxis(std::acos(cos_angle), glm::normalize(axis));
}

void TovrinHwindi::pose(const TovrinEncounter& kombi, double travel, double speed, bool debug) {
    const HwindiState state = TovrinEncounter::hwindi_state(kombi.at, travel, speed);
    // A figure only rides a kombi in a side lane; in the middle lane it would have no lane to reach into.
    visible = state != HwindiState::PASSED && kombi.lane != 0;
    if (!visible) return;
    // The lane cannot be 0 here, which would flatten the figure to nothing. Lane -1 gives 1, the
    // side it was built for, and lane 1 gives -1.
    scale.x = float(-kombi.lane);

    const double left = TovrinEncounter::hwindi_seconds(kombi.at, travel, speed);
    // The seconds left count down, so raise climbs to 1 by 0.66 seconds, before the arm starts to
    // extend at 0.46.
    float raise = 1.0f - smooth(0.66, TovrinEncounter::HWINDI_WARNING, left);
    float extend = 0.0f;
    if (state == HwindiState::WARNING) extend = 1.0f - smooth(TovrinEncounter::HWINDI_EXTENSION, 0.46, left);
    else if (state == HwindiState::REACHING) extend = 1.0f;
    else if (state == HwindiState::RECOVERING) {
        // Both amounts are full when the withdrawal begins, so letting them fall together brings
        // the hand back to REST without a jump.
        extend = smooth(TovrinEncounter::HWINDI_PASSED, TovrinEncounter::HWINDI_WITHDRAW, left);
        raise = extend;
    }
    // The sway follows distance, not time, so it stops when the runner does. The id shifts its
    // phase between kombis.
    const float sway = float(0.03 * std::sin(0.77 * travel + kombi.id));

    torso->rotation = {0.0f, 0.34f * raise, -0.15f - 0.14f * extend + sway};
    // The head's turn comes on top of the torso's: at full raise 0.34 and 0.66 add up to about 1
    // radian.
    head->rotation = {0.0f, 0.66f * raise, -0.08f * raise};

    const glm::vec3 shoulder{1.29f + 0.15f * extend, 1.35f, Z + 0.02f};
    // With extend at 1 the result is EXTENDED whatever raise is, so during the reach the hand is
    // at the encounter's own hand point.
    const glm::vec3 reach = mix(mix(REST, RAISED, raise), EXTENDED, extend);
    // The elbow's drop fades as the arm extends. At rest its height is 1.35 - 0.49 * 0.29 - 0.17,
    // about 1.04, and at full reach the sag is gone.
    const glm::vec3 elbow = mix(shoulder, reach, 0.49f) + glm::vec3(0.015f, -0.17f * (1.0f - extend), 0.079f * (1.0f - extend));
    // The shoulders are not children of the torso, so they need their own shifts to keep up with
    // its lean.
    const glm::vec3 hold_shoulder{1.01f + 0.055f * extend, 1.33f + sway, Z - 0.12f};
    const glm::vec3 hold_elbow{0.97f + 0.035f * extend, 1.19f, Z - 0.28f};
    segment(upper, shoulder, elbow, 0.13f);
    segment(lower, elbow, reach, 0.099f);
    segment(hold_upper, hold_shoulder, hold_elbow, 0.13f);
    segment(hold_lower, hold_elbow, GRIP, 0.099f);

    hand->position = reach;
    bottle->position = reach + glm::vec3(0.02f, 0.0f, -0.034f);
    bottle->rotation.z = -0.14f - 0.22f * extend;
    packet->position = reach + glm::vec3(0.044f, 0.0f, 0.0f);
    packet->rotation.z = -0.36f * extend;
    bottle->visible = kombi.hwindi == Hwindi::BEER;
    packet->visible = kombi.hwindi == Hwindi::PACKET;

    warning->visible = state == HwindiState::WARNING || state == HwindiState::REACHING;
    warning->text = offer_text(kombi.hwindi);
    // The label grows in world units with distance, which slows its shrinking on screen: 0.007 per
    // pixel when level, 0.011 at 16 ahead, and 0.015 from 32 on.
    const double units_per_pixel = 0.007 + 0.008 * std::clamp(std::max(0.0, kombi.at - travel) / 32.0, 0.0, 1.0);
    warning->height = label_line_height(warning->font.get(), WARNING_FONT_SIZE, units_per_pixel);

    reach_box->visible = debug && state == HwindiState::REACHING;
}

}  // namespace solvane

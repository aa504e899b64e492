/*
 * Builds the meshes that sit on the head and the left wrist out of lofts, ellipsoids and grids.
 * Each face feature has one function that turns an Expression into a mesh; its public builder runs
 * that function for the neutral look, then once for each name in FACE_SHAPES, and keeps the
 * differences as blend shapes. This works only while an Expression moves vertices without changing
 * their number or order. Hair is a grid cap to which some styles add braids or ellipsoids, and the
 * three watch parts share one wrist frame.
 */
#include "head_features.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace character_gen {
namespace {

constexpr float PI = glm::pi<float>();
constexpr float TAU = glm::two_pi<float>();

float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

const WeightField HEAD_ONLY = [](const glm::vec3&) { return SkinWeights::only(HEAD); };

// How the face looks for one set of shape amounts; each face shape is one such look.
struct Expression {
    // The defaults in this struct are the neutral face. Eye values are factors on the eye size,
    // with 1 leaving it as it is.
    float eye_open = 1.0f, left_eye_open = 1.0f;  // left: the figure's own left eye (+x)
    float eye_wide = 1.0f;
    // Brow values are metres added to or taken from the brow height.
    float brow_lift = 0.0f, brow_frown = 0.0f, left_brow_drop = 0.0f;
    // Width and smile are factors; the other three are metres. mouth_lower is a positive depth,
    // which mouth_for negates.
    float mouth_width = 1.0f, mouth_smile = 1.0f, mouth_upper = 0.0022f, mouth_lower = 0.0024f, mouth_tilt = 0.0f;
};

// A name without a branch here falls through to the neutral face, so its blend shape would move
// nothing. A new entry in FACE_SHAPES therefore needs its own branch.
Expression expression_for(const std::string& shape) {
    Expression e;
    if (shape == "Smile") {
        e.eye_open = e.left_eye_open = 0.82f;
        e.brow_lift = 0.003f;
        e.mouth_width = 1.12f, e.mouth_smile = 1.7f, e.mouth_lower = 0.005f;
    } else if (shape == "Victory") {
        e.eye_open = e.left_eye_open = 0.6f;
        e.brow_lift = 0.007f;
        e.mouth_width = 1.25f, e.mouth_smile = 1.9f, e.mouth_upper = 0.003f, e.mouth_lower = 0.017f;
    } else if (shape == "Blink") {
        e.eye_open = e.left_eye_open = 0.1f;
        e.brow_lift = -0.002f;
    } else if (shape == "Wink") {
        e.left_eye_open = 0.1f;
        e.left_brow_drop = 0.005f;
        e.mouth_smile = 1.4f, e.mouth_tilt = 0.004f;
    } else if (shape == "Concentration") {
        e.eye_open = e.left_eye_open = 0.72f;
        e.brow_frown = 0.006f;
        e.mouth_width = 0.85f, e.mouth_smile = -0.2f, e.mouth_upper = 0.0015f, e.mouth_lower = 0.0015f;
    } else if (shape == "Surprise") {
        e.eye_wide = 1.18f;
        e.brow_lift = 0.012f;
        e.mouth_width = 0.42f, e.mouth_smile = 0.0f, e.mouth_upper = 0.009f, e.mouth_lower = 0.012f;
    } else if (shape.rfind("ShopPose_", 0) == 0) {
        // Small corrections that keep the showcase face friendly as the head turns through the loop.
        const int k = shape.back() - '0';
        // k is the last character alone, so these poses are limited to one digit. ShopPose_3 gives
        // a tilt of -0.0025, a smile of 1.75 and a brow lift of 0.0045.
        e.mouth_tilt = 0.0025f * float(k % 2 == 0 ? 1 : -1);
        e.mouth_smile = 1.0f + 0.25f * float(k);
        e.brow_lift = 0.0015f * float(k);
    }
    return e;
}

// The mesh must already have its normals, and so must each one that build returns: the shapes
// store normal differences as well as position differences.
void add_face_shapes(MeshData& mesh, const std::function<MeshData(const Expression&)>& build) {
    for (const char* name : FACE_SHAPES) mesh.add_shape_towards(name, build(expression_for(name)));
}

MeshData eyes_for(const BodyProportions& b, const Expression& e) {
    const HeadShape head = head_shape(b);
    MeshData mesh;
    for (float x : {1.0f, -1.0f}) {
        const float open = x > 0.0f ? e.left_eye_open : e.eye_open;
        const glm::vec3 at = head.face_point(x * EYE_SPACING, head.centre.y + EYE_LIFT, -0.006f);
        // Openness scales the height alone, while eye_wide scales width and height together. A
        // blink keeps a tenth of the height, so the half height goes from 0.021 to 0.0021 and a
        // thin slit remains. The front direction turns each eye slightly outwards.
        add_ellipsoid(mesh, at, {0.5f * EYE_WIDTH * e.eye_wide, 0.5f * EYE_HEIGHT * e.eye_wide * open, 0.011f}, 12, 8,
                      SKIN, FEATURE, HEAD_ONLY, {0, 1, 0}, {x * 0.25f, 0, 1});
    }
    mesh.compute_normals();
    return mesh;
}

MeshData brows_for(const BodyProportions& b, const Expression& e) {
    const HeadShape head = head_shape(b);
    MeshData mesh;
    for (float x : {1.0f, -1.0f}) {
        const float lift = e.brow_lift - (x > 0.0f ? e.left_brow_drop : 0.0f);
        // A soft arch: outer ends a little lower; a frown pulls the inner ends down.
        std::vector<Ring> rings;
        constexpr int STEPS = 6;
        for (int k = 0; k <= STEPS; ++k) {
            const float t = float(k) / float(STEPS);
            // Runs from the inner end at 0.043 - 0.023 = 0.020 to the outer end at 0.066. The
            // factor x mirrors the same path for the other brow.
            const float across = EYE_SPACING + (t - 0.5f) * BROW_LENGTH;
            // In the neutral face the inner end stays at 0, the middle rises by 0.004 - 0.0015 =
            // 0.0025 and the outer end drops by 0.003. The frown fades linearly from the inner end
            // to nothing at the outer one.
            const float arch = 0.004f * std::sin(PI * t) - 0.003f * t - e.brow_frown * (1.0f - t);
            const glm::vec3 c = head.face_point(x * across, head.centre.y + BROW_LIFT + lift + arch, 0.0015f);
            Ring r;
            r.centre = c;
            // The tube runs across the face, so its side points up and half_width is half the
            // brow's height. Both brows use the same side although their paths run in opposite
            // directions; add_loft works out the winding for each.
            r.side = {0, 1, 0};
            r.front = glm::normalize(glm::vec3(x * across * 1.5f, 0.0f, 1.0f));
            // Peaks where 0.15 + 0.85 t = 0.5, at t of about 0.41, so the brow is thickest a
            // little inside its middle and thins towards the outer end.
            const float taper = 0.55f + 0.45f * std::sin(PI * std::min(1.0f, 0.15f + 0.85f * t));
            r.half_width = (k == 0 || k == STEPS) ? 0.0f : 0.0052f * taper;
            r.front_depth = r.back_depth = (k == 0 || k == STEPS) ? 0.0f : 0.003f * taper;
            r.v = t;
            rings.push_back(r);
        }
        LoftOptions o;
        o.segments = 6;
        o.part = FEATURE;
        add_loft(mesh, rings, o, HEAD_ONLY);
    }
    mesh.compute_normals();
    return mesh;
}

MeshData mouth_for(const BodyProportions& b, const Expression& e) {
    const HeadShape head = head_shape(b);
    const float y0 = head.centre.y - MOUTH_DROP;
    const float half = 0.5f * MOUTH_WIDTH * e.mouth_width;
    // A flat lens between an upper and a lower lip line, laid on the face.
    constexpr int POINTS = 16;
    MeshData mesh;
    // Walks once round the outline, starting at the +x corner: the first half of the points
    // follows the upper lip and the second half the lower one.
    auto lip = [&](int i) {
        const float a = TAU * float(i) / float(POINTS);
        const float x = half * std::cos(a);
        // Position across the mouth from -1 to 1. The lower bound on the divisor keeps a mouth of
        // no width from dividing by zero.
        const float u = x / std::max(half, 1e-4f);
        // The square lifts both corners equally, by 0.011 in the neutral face, and leaves the
        // middle alone. The tilt is linear, so it raises the +x corner and lowers the other by the
        // same amount.
        const float curve = MOUTH_SMILE * e.mouth_smile * u * u + e.mouth_tilt * u;
        const float open = std::sin(a) >= 0.0f ? e.mouth_upper : -e.mouth_lower;
        // Falls to 0 at u = -1 and u = 1, so the two lips meet in the corners however far the
        // mouth opens.
        const float round = std::sqrt(std::max(0.0f, 1.0f - u * u));
        return head.face_point(x, y0 + curve + open * round, 0.0012f);
    };
    // Halfway between the lips at x = 0, where the smile and tilt terms are both zero. It has to
    // follow the lip heights, or an open mouth would have its centre off to one side.
    const glm::vec3 middle = head.face_point(0.0f, y0 + 0.5f * (e.mouth_upper - e.mouth_lower), 0.0016f);
    // Row 0 puts all its columns on the same middle point, which turns the single row of quads
    // into a fan out to the lips.
    add_grid(mesh, 1, POINTS, true, SKIN, FEATURE,
             [&](int row, int column) { return row == 0 ? middle : lip(column); }, HEAD_ONLY);
    // The lens is nearly flat, so add_grid's notion of outward, away from the mean point, says
    // little here. The winding has to be set before the normals, which follow it.
    face_towards(mesh, {0, 0, 1});
    mesh.compute_normals();
    return mesh;
}

}  // namespace

MeshData build_eyes(const BodyProportions& b) {
    MeshData m = eyes_for(b, {});
    add_face_shapes(m, [&](const Expression& e) { return eyes_for(b, e); });
    return m;
}

MeshData build_brows(const BodyProportions& b) {
    MeshData m = brows_for(b, {});
    add_face_shapes(m, [&](const Expression& e) { return brows_for(b, e); });
    return m;
}

MeshData build_mouth(const BodyProportions& b) {
    MeshData m = mouth_for(b, {});
    add_face_shapes(m, [&](const Expression& e) { return mouth_for(b, e); });
    return m;
}

namespace {

// One braid: a beaded tube along `path` from its root (t = 0) to its tip (t = 1), held by the
// head and, lower down, by the upper spine so it sways with the shoulders.
void add_braid(MeshData& mesh, const Skeleton& sk, float radius, const std::function<glm::vec3(float)>& path,
               Detail detail) {
    const bool beaded = detail == Detail::FULL;
    const int steps = beaded ? 12 : 5;
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        // The cosine repeats every four steps, giving 1.2, 1, 0.8, 1 and then 1.2 again, so the 12
        // steps hold three beads.
        const float beads = beaded ? 1.0f + 0.2f * std::cos(PI * float(i) * 1.5f) : 1.0f;
        // The radius loses up to 30 % on the way down, and the last ring shrinks to a point at the
        // tip.
        const float r = (i == steps ? 0.0f : radius * (1.0f - 0.3f * t)) * beads;
        Ring ring;
        ring.centre = path(t);
        ring.side = {1, 0, 0};
        ring.front = {0, 0, 1};
        ring.half_width = ring.front_depth = ring.back_depth = r;
        ring.v = t;
        rings.push_back(ring);
    }
    LoftOptions o;
    o.segments = beaded ? 6 : 4;
    o.part = FEATURE;
    o.cap_start = true;
    // Copied into the weight function below as plain numbers; bottom is the height of the tip.
    const float head_y = sk.rest[HEAD].y, bottom = rings.back().centre.y;
    add_loft(mesh, rings, o, [head_y, bottom](const glm::vec3& p) {
        SkinWeights w;
        // Spine influence starts 0.1 below the head joint and is full at the tip, where the
        // weights are 0.45 head and 0.55 spine. A braid that ends above that height follows the
        // head alone; the test also keeps the two smoothstep edges apart and in falling order.
        const float low = bottom < head_y - 0.1f ? smoothstep(head_y - 0.1f, bottom, p.y) : 0.0f;
        w.add(HEAD, 1.0f - 0.55f * low);
        w.add(SPINE_03, 0.55f * low);
        return w;
    });
}

}  // namespace

MeshData build_hair(const BodyProportions& b, const Skeleton& sk, HairStyle style, Detail detail) {
    const HeadShape head = head_shape(b);
    const bool full = detail == Detail::FULL;
    MeshData mesh;
    // Hairline as the angle from the crown: high over the forehead, low at the nape.
    auto hairline = [&](float around) {
        const float front = style == HairStyle::BUZZED ? 0.33f : 0.3f;
        const float back = style == HairStyle::LONG ? 0.72f : 0.68f;
        const float sides = style == HairStyle::BUZZED ? 0.47f : 0.5f;
        const float c = std::cos(TAU * around);  // 1 at the back, -1 at the face
        // Two linear pieces in c that meet at the sides. For SIMPLE_PARTED the line lies at 0.68
        // PI at the back, 0.5 PI at the sides and 0.3 PI over the face.
        return PI * (c >= 0.0f ? sides + (back - sides) * c : sides + (sides - front) * c);
    };
    // Rows of locks running back from the hairline, so the hair catches the light in ridges
    // instead of reading as a smooth cap.
    auto locks = [full](float around, int count) {
        // count must be a whole number, or the ridges would not match where the grid wraps round.
        // LONG's 11 locks get exactly six of the 66 columns each.
        const float c = 0.5f + 0.5f * std::cos(TAU * around * float(count));
        return full ? c * c : 0.375f;  // far: their mean
    };
    auto thickness = [&](float from_crown, float around) {
        // 1 at the crown, fading to 0 a quarter turn down, so terms multiplied by it vanish
        // towards the sides and nape.
        const float top = 1.0f - smoothstep(0.0f, 0.5f * PI, from_crown);
        const float face = std::exp(-std::pow((around - 0.5f) / 0.12f, 2.0f));  // over the forehead
        switch (style) {
            case HairStyle::BUZZED: return 0.007f + 0.003f * locks(around, 17) * (1.0f - top);
            case HairStyle::SIMPLE_PARTED: {
                // A tall, full top swept to the side, a neat part on the figure's right and
                // a fringe lifted over the brow.
                const float part = std::exp(-std::pow((around - 0.62f) / 0.025f, 2.0f)) * top;
                // Grows only close to the front hairline, from 0.15 PI to 0.3 PI, and fades to
                // either side with face.
                const float fringe = face * smoothstep(0.15f * PI, 0.3f * PI, from_crown);
                // Adding part of from_crown to the angle shears the locks, so they run sideways as
                // they leave the crown.
                return 0.014f + 0.05f * top * (1.0f - 0.8f * part) + 0.022f * fringe +
                       0.008f * locks(around + 0.3f * from_crown, 9) * top;
            }
            case HairStyle::LONG:
                // Cornrows from the brow to the braids.
                return 0.017f + 0.016f * top + 0.007f * locks(around, 11);
            case HairStyle::PUFFS: return 0.01f;
            case HairStyle::HIGH_BUN: return 0.011f + 0.004f * top;
        }
        return 0.01f;
    };
    // The full cap has 12 * 66 * 2 = 1584 triangles, the far one 5 * 22 * 2 = 220.
    const int rows = full ? 12 : 5, columns = full ? 66 : 22;
    add_grid(mesh, rows, columns, true, SKIN, FEATURE,
             [&](int row, int column) {
                 const float around = float(column) / float(columns);
                 // Rows are spread over each column's own crown-to-hairline angle, so the last row
                 // lies exactly on the hairline all the way round.
                 const float from_crown = hairline(around) * float(row) / float(rows);
                 const glm::vec3 s = head.surface(PI - from_crown, around);
                 // The last row gets no thickness and is pushed 2 mm inwards below, so the edge of
                 // the cap sinks into the head instead of standing off it.
                 const float grow = row == rows ? 0.0f : thickness(from_crown, around);
                 const glm::vec3 out = glm::normalize(s - head.centre);
                 return s + out * (grow - (row == rows ? 0.002f : 0.0f));
             },
             HEAD_ONLY);

    if (style == HairStyle::LONG) {
        // Braids gathered behind, falling to the shoulder blades.
        const float bottom = b.shoulder_y - 0.2f;
        for (int k = -5; k <= 5; ++k) {
            // Eleven roots centred on the back of the head. Adding 1 keeps the value positive for
            // fmod: k = -5 gives 0.74 and k = 5 gives 0.26.
            const float around = std::fmod(1.0f + 0.052f * float(k), 1.0f);
            const glm::vec3 root = head.surface(PI - 0.6f * PI, around);
            add_braid(mesh, sk, 0.0135f, [&](float t) {
                // Odd braids hang 12 mm lower over their whole length, so neighbouring tips do not
                // line up.
                const float y = root.y + (bottom - root.y) * t - 0.012f * float(std::abs(k) % 2);
                const float spread = 0.011f * float(k) * (1.0f + 1.2f * t);
                // The sine carries the braid 0.05 backwards until t is about 0.56 and then holds
                // it there, so it clears the neck before it falls straight.
                const float z = root.z - 0.012f - 0.05f * std::sin(PI * 0.5f * std::min(1.0f, t * 1.8f)) + 0.01f * t;
                return glm::vec3(root.x + spread, y, z);
            }, detail);
        }
        // And a few down each side behind the ears, so the hair frames the face seen from in front.
        for (float x : {1.0f, -1.0f}) {
            for (int k = 0; k < 3; ++k) {
                // Higher k lies further back on both sides: 0.73, 0.765 and 0.80 on the left,
                // mirrored as 0.27, 0.235 and 0.20 on the right.
                const float around = (x > 0.0f ? 0.75f : 0.25f) + x * (0.035f * float(k) - 0.02f);
                const glm::vec3 root = head.surface(PI - 0.5f * PI, around);
                // The tips end 35 mm and 15 mm above the shoulder joint and 5 mm below it, the
                // rearmost braid being the longest.
                const float tip_y = b.shoulder_y + 0.035f - 0.02f * float(k);
                add_braid(mesh, sk, 0.012f, [&, root, tip_y, k](float t) {
                    // Swings from 18 mm to 46 mm outwards, reached at t of about 0.45.
                    const float out = 0.018f + 0.028f * std::sin(PI * 0.5f * std::min(1.0f, t * 2.2f));
                    return glm::vec3(root.x + x * out, root.y + (tip_y - root.y) * t, root.z - 0.012f - 0.012f * float(k));
                }, detail);
            }
        }
    } else if (style == HairStyle::PUFFS) {
        for (float x : {1.0f, -1.0f}) {
            const glm::vec3 at = head.surface(PI - 0.27f * PI, x > 0.0f ? 0.75f : 0.25f);
            const glm::vec3 out = glm::normalize(at - head.centre);
            // The centre goes out by 0.05, less than the smallest radius of 0.064, so the puff
            // overlaps the cap instead of floating beside it.
            add_ellipsoid(mesh, at + out * 0.05f + glm::vec3(0, 0.015f, -0.01f), {0.07f, 0.064f, 0.068f}, 14, 9, SKIN,
                          FEATURE, HEAD_ONLY);
        }
    } else if (style == HairStyle::HIGH_BUN) {
        const glm::vec3 at = head.surface(PI - 0.22f * PI, 0.0f);
        // Raised by 0.055 with a vertical radius of 0.062, so the bun dips 7 mm below its anchor
        // point. The flat ellipsoid after it fills out the join.
        add_ellipsoid(mesh, at + glm::vec3(0, 0.055f, -0.03f), {0.072f, 0.062f, 0.07f}, 14, 9, SKIN, FEATURE, HEAD_ONLY);
        add_ellipsoid(mesh, at + glm::vec3(0, 0.005f, -0.01f), {0.05f, 0.02f, 0.05f}, 12, 5, SKIN, FEATURE, HEAD_ONLY);
    }
    mesh.compute_normals();
    return mesh;
}

namespace {

// The frame shared by the watch parts: along points from elbow to hand, outward is the side of the
// wrist that carries the face.
struct Wrist {
    glm::vec3 centre, along, outward;
    float radius;
};

Wrist left_wrist(const Skeleton& sk, const BodyProportions& b) {
    Wrist w;
    w.along = glm::normalize(sk.rest[HAND_L] - sk.rest[LOWERARM_L]);
    w.centre = sk.rest[HAND_L] - w.along * 0.035f;
    // Removes from +x its component along the forearm, leaving a direction square to it. A forearm
    // lying exactly along x would leave nothing to normalise.
    w.outward = glm::normalize(glm::vec3(1, 0, 0) - w.along * w.along.x);
    w.radius = b.wrist_radius + 0.01f;  // over the sleeve
    return w;
}

// The hand bone gets no weight, so the watch keeps its shape when the wrist bends.
WeightField forearm_only() {
    return [](const glm::vec3&) { return SkinWeights::only(LOWERARM_L); };
}

}  // namespace

MeshData build_watch_strap(const Skeleton& sk, const BodyProportions& b) {
    const Wrist w = left_wrist(sk, b);
    MeshData mesh;
    std::vector<Ring> rings;
    for (float t : {-0.011f, 0.011f}) {
        Ring r;
        r.centre = w.centre + w.along * t;
        r.front = w.outward;
        r.side = glm::normalize(glm::cross(w.along, w.outward));
        r.half_width = r.front_depth = r.back_depth = w.radius;
        rings.push_back(r);
    }
    LoftOptions o;
    o.segments = 14;
    o.part = FEATURE;
    add_loft(mesh, rings, o, forearm_only());
    mesh.compute_normals();
    return mesh;
}

MeshData build_watch_face(const Skeleton& sk, const BodyProportions& b) {
    const Wrist w = left_wrist(sk, b);
    MeshData mesh;
    // The outward direction is the ellipsoid's axis, so 0.004 is the half thickness: the disc
    // reaches from 2 mm inside the strap's radius to 6 mm outside it.
    add_ellipsoid(mesh, w.centre + w.outward * (w.radius + 0.002f), {0.017f, 0.004f, 0.017f}, 14, 4, SKIN, FEATURE,
                  forearm_only(), w.outward, w.along);
    mesh.compute_normals();
    return mesh;
}

MeshData build_watch_ring(const Skeleton& sk, const BodyProportions& b) {
    const Wrist w = left_wrist(sk, b);
    MeshData mesh;
    std::vector<Ring> rings;
    const glm::vec3 side = glm::normalize(glm::cross(w.along, w.outward));
    // A profile stacked outwards from the wrist. Its top edge ends at a radius of 0.0185, leaving
    // 1.5 mm round the face's 0.017, and at the same 6 mm height as the top of the face.
    for (const auto& [lift, radius] : {std::pair{-0.002f, 0.021f}, std::pair{0.004f, 0.022f}, std::pair{0.006f, 0.0185f}}) {
        Ring r;
        r.centre = w.centre + w.outward * (w.radius + lift);
        r.front = w.along;
        r.side = side;
        r.half_width = r.front_depth = r.back_depth = radius;
        rings.push_back(r);
    }
    LoftOptions o;
    o.segments = 20;
    o.part = FEATURE;
    add_loft(mesh, rings, o, forearm_only());
    mesh.compute_normals();
    return mesh;
}

}  // namespace character_gen

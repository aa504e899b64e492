/*
 * Builds a character's mesh from body measurements and a rest skeleton. Each part is a stack of
 * rings, placed directly or, for arms and legs, sampled along a chain of joints, and handed to
 * add_loft with a WeightField that turns a rest position into bone weights. build_body appends the
 * torso, neck, head, arms and legs to one mesh and computes the normals last. build_shaped_body
 * repeats this for each named shape and adds the result to the base; a shape changes widths and
 * depths but never the number or order of rings, so the meshes correspond.
 */
#include "body.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace character_gen {
namespace {

constexpr float PI = glm::pi<float>();

// Corners round each part and rows along the head and feet, whole and far.
struct Resolution {
    int torso, neck, head, head_rows, arm, hand, leg, foot, foot_steps;
};
// The values follow the order of the fields. Rows and steps are spans, so 14 head rows make 15
// rings and 8 foot steps make 9.
constexpr Resolution WHOLE{21, 12, 22, 14, 12, 10, 14, 14, 8};
// Odd round the torso, so a segment still runs down the middle of the chest.
constexpr Resolution COARSE{9, 6, 10, 7, 6, 5, 7, 6, 4};

// The edges may be given in falling order, which turns the ramp round: with a = 1 and b = 0 the
// result is 1 at x = 0 and 0 at x = 1. They must differ, since their difference is the divisor.
float smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float mixf(float a, float b, float t) { return a + (b - a) * t; }

// A ring whose plane is square to `direction`, with `front` as near to `facing` as it can be.
Ring ring_across(const glm::vec3& centre, const glm::vec3& direction, const glm::vec3& facing, float half_width,
                 float front_depth, float back_depth, int region, float v) {
    // The direction must not be zero, nor parallel to `facing`, or there is nothing left to
    // normalise for the front.
    const glm::vec3 d = glm::normalize(direction);
    Ring r;
    r.centre = centre;
    r.front = glm::normalize(facing - d * glm::dot(facing, d));
    // Crossing in this order keeps the ring turning the same way about its direction of travel, so
    // a chain running down an arm and one running up the neck are wound alike.
    r.side = glm::normalize(glm::cross(d, r.front));
    r.half_width = half_width;
    r.front_depth = front_depth;
    r.back_depth = back_depth;
    r.region = region;
    r.v = v;
    return r;
}

// A point along a polyline at distance s from its start (extrapolated past both ends).
glm::vec3 along(const std::vector<glm::vec3>& points, float s, glm::vec3* direction = nullptr) {
    // Walks the segments until s falls inside one. With lengths 0.3 and 0.25, s = 0.4 lies 0.1
    // into the second, s = 0.6 lies 0.05 past the end along the second, and s = -0.1 lies before
    // the start along the first. Exactly at a joint the earlier segment gives the direction.
    // Neighbouring points must differ, because each length is a divisor, and the list must not be
    // empty.
    float travelled = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float length = glm::length(points[i + 1] - points[i]);
        const glm::vec3 d = (points[i + 1] - points[i]) / length;
        if (s <= travelled + length || i + 2 == points.size() || (i == 0 && s < 0.0f)) {
            if (direction) *direction = d;
            return points[i] + d * (s - travelled);
        }
        travelled += length;
    }
    return points.back();
}

float chain_length(const std::vector<glm::vec3>& points) {
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) total += glm::length(points[i + 1] - points[i]);
    return total;
}

// One ring still to be placed on a chain. Width, front and back are all measured from the centre,
// so the width is half of the whole.
struct Sample {
    float s;  // distance along the chain
    float width, front, back;
    int region;
};

// Sets a ring square to the chain at each sample, all with their fronts towards `facing`, in the
// order the samples come. The chain must have some length, because v is the sample's share of it;
// samples past either end get 0 or 1.
void add_chain_loft(MeshData& mesh, const std::vector<glm::vec3>& chain, const glm::vec3& facing,
                    std::vector<Sample> samples, const LoftOptions& options, const WeightField& weights) {
    const float total = chain_length(chain);
    std::vector<Ring> rings;
    for (const Sample& sample : samples) {
        glm::vec3 direction(0.0f, 1.0f, 0.0f);  // a one-point chain has no direction of its own
        const glm::vec3 centre = along(chain, sample.s, &direction);
        rings.push_back(ring_across(centre, direction, facing, sample.width, sample.front, sample.back,
                                    sample.region, std::clamp(sample.s / total, 0.0f, 1.0f)));
    }
    add_loft(mesh, rings, options, weights);
}

}  // namespace

// Bone k runs from point k to point k + 1, so callers pass one point more than bones, often an
// invented one beyond the last joint. The returned function owns its copies of both lists and can
// outlive the caller's.
WeightField chain_weights(std::vector<int> bones, std::vector<glm::vec3> points, float blend) {
    return [bones = std::move(bones), points = std::move(points), blend](const glm::vec3& p) {
        // Distance along the chain of the nearest point on it.
        float best = 1e9f, s_best = 0.0f, travelled = 0.0f;
        std::vector<float> joint_s{0.0f};
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 d = points[i + 1] - points[i];
            const float length = glm::length(d);
            // Inner segments stop at their joints, but the first reaches one length back and the
            // last one length on, so that points beyond the ends still get a fitting distance
            // along the chain.
            const float t = std::clamp(glm::dot(p - points[i], d) / (length * length), i == 0 ? -1.0f : 0.0f,
                                       i + 2 == points.size() ? 2.0f : 1.0f);
            const float distance = glm::length(p - (points[i] + d * t));
            if (distance < best) {
                best = distance;
                s_best = travelled + t * length;
            }
            travelled += length;
            joint_s.push_back(travelled);
        }
        // Bone k owns the part of the chain past the joint before it and short of the joint after it.
        SkinWeights out;
        // Neighbouring bones trade weight over `blend` either side of their joint. At the joint
        // each gets 0.5; with a blend of 0.05, a point 0.025 past it gives t = 0.75, so the next
        // bone gets about 0.84 and this one 0.16. The first bone has no lower limit and the last
        // no upper one, so positions past the ends keep a bone.
        for (std::size_t k = 0; k < bones.size(); ++k) {
            const float past = k == 0 ? 1.0f : smoothstep(joint_s[k] - blend, joint_s[k] + blend, s_best);
            const float short_of =
                k + 1 < bones.size() ? 1.0f - smoothstep(joint_s[k + 1] - blend, joint_s[k + 1] + blend, s_best) : 1.0f;
            out.add(bones[k], std::min(past, short_of));
        }
        return out;
    };
}

// The angle runs from 0 at the chin to PI at the crown, because the height is minus the cosine.
Ring HeadShape::ring(float polar) const {
    const float s = std::sin(polar);
    // Narrows the lower face to 0.8 of the width near the chin and widens it to full a little
    // above the middle.
    const float jaw = 0.8f + 0.2f * smoothstep(0.12f * PI, 0.55f * PI, polar);
    Ring r;
    // The chin is pushed forward by 0.012, fading to nothing at mid-height.
    r.centre = centre + glm::vec3(0.0f, -half_height * std::cos(polar), 0.012f * (1.0f - smoothstep(0.0f, 0.5f * PI, polar)));
    r.side = {1, 0, 0};
    r.front = {0, 0, 1};
    r.half_width = half_width * s * jaw;
    r.front_depth = 0.5f * depth * s * (0.9f + 0.1f * jaw);
    // The back of the skull is 6% deeper than an even ellipse high up, but only about 0.85 of it
    // low down, which tucks in the nape.
    r.back_depth = 0.5f * depth * s * 1.06f * (0.8f + 0.2f * smoothstep(0.2f * PI, 0.6f * PI, polar));
    r.region = SKIN;
    return r;
}

glm::vec3 HeadShape::surface(float polar, float around) const { return ring_point(ring(polar), around); }

// Reverses ring(): the height gives the angle, and the ellipse of that ring gives the depth. At
// 0.6 of the half width the surface lies at 0.8 of the front depth. `out` moves along z, not along
// the surface's normal, and a negative value sinks the point into the face.
glm::vec3 HeadShape::face_point(float x, float y, float out) const {
    const float polar = std::acos(std::clamp((centre.y - y) / half_height, -1.0f, 1.0f));
    const Ring r = ring(polar);
    // The floor avoids dividing by zero at the chin and crown, where the ring shrinks to a point;
    // the clamp keeps the result on the front of the head when x lies outside it.
    const float across = std::clamp(x / std::max(r.half_width, 1e-4f), -0.98f, 0.98f);
    const float z = r.centre.z + r.front_depth * std::sqrt(1.0f - across * across);
    return {x, y, z + out};
}

// Height and width are stored as halves but depth whole, since ring() halves it itself.
HeadShape head_shape(const BodyProportions& b) {
    HeadShape h;
    h.centre = {0.0f, b.crown - 0.5f * b.head_height, 0.006f};
    h.half_height = 0.5f * b.head_height;
    h.half_width = 0.5f * b.head_width;
    h.depth = b.head_depth;
    return h;
}

// Parts are separate lofts that overlap instead of sharing vertices, so each open end has to lie
// inside its neighbour. `shape` scales widths and depths only: joints, ring heights and hems stay
// where the proportions, skeleton and garments put them. Coarse detail leaves out the nose, ears
// and thumbs.
MeshData build_body(const BodyProportions& b, const Skeleton& sk, const Garments& g, const BodyShape& shape,
                    Detail detail) {
    MeshData mesh;
    const auto& rest = sk.rest;
    const Resolution& res = detail == Detail::FULL ? WHOLE : COARSE;
    const bool features = detail == Detail::FULL;

    // Torso: hips to the base of the neck.
    {
        struct Level {
            float y, width, front, back;
        };
        const float hy = b.hip_y, sy = b.shoulder_y;
        const float pw = b.pelvis_half_width * shape.hips, ww = b.waist_half_width * shape.waist;
        const float cw = b.chest_half_width * shape.chest, shw = b.shoulder_half_width * shape.shoulders;
        // Each zone's factor scales its width and depth together; the bust and seat are added
        // afterwards and are not scaled.
        const float pd = b.pelvis_depth * shape.hips, wd = b.waist_depth * shape.waist, cd = b.chest_depth * shape.chest;
        // Listed from the bottom up. Lower levels are set from the hip and upper ones from the
        // shoulder, so a longer torso stretches only the span between hy + 0.16 and sy - 0.28. The
        // shoulder must be more than 0.44 above the hip, or the rings would stop rising.
        const std::vector<Level> levels = {
            {hy - 0.15f, pw * 0.5f, pd * 0.5f, pd * 0.55f},
            {hy - 0.11f, pw * 0.86f, pd * 0.8f, pd * 0.84f},
            {hy - 0.06f, pw * 0.97f, pd * 0.94f, (pd + b.seat) * 0.96f},
            {hy, pw, pd, pd + b.seat},
            {hy + 0.07f, pw * 0.98f, pd * 0.96f, pd + b.seat * 0.6f},
            {hy + 0.16f, mixf(pw, ww, 0.7f), mixf(pd, wd, 0.7f), mixf(pd, wd, 0.7f)},
            {sy - 0.28f, ww, wd, wd},
            {sy - 0.2f, mixf(ww, cw, 0.6f), mixf(wd, cd, 0.6f) + b.bust * 0.4f, mixf(wd, cd, 0.6f) * 0.95f},
            {sy - 0.14f, cw, cd + b.bust, cd * 0.92f},
            {sy - 0.07f, mixf(cw, shw, 0.7f), cd * 0.95f + b.bust * 0.5f, cd * 0.9f},
            {sy - 0.02f, shw, cd * 0.8f, cd * 0.84f},
            {sy + 0.02f, shw * 0.86f, cd * 0.66f, cd * 0.72f},
            {sy + 0.04f, shw * 0.6f, cd * 0.52f, cd * 0.6f},
            {sy + 0.05f, b.neck_radius * 2.0f, b.neck_radius * 1.35f, b.neck_radius * 1.45f},
            {sy + 0.065f, b.neck_radius * 1.1f, b.neck_radius * 1.05f, b.neck_radius * 1.1f},
        };
        std::vector<Ring> rings;
        const float bottom = levels.front().y, top = levels.back().y;
        for (const Level& l : levels) {
            Ring r;
            r.centre = {0.0f, l.y, -0.01f};
            r.half_width = l.width;
            r.front_depth = l.front;
            r.back_depth = l.back;
            r.region = l.y < SHIRT_HEM_Y ? SHORTS : (l.y < NECKLINE_Y ? SHIRT : SKIN);
            r.v = (l.y - bottom) / (top - bottom);
            rings.push_back(r);
        }
        // The shirt hem: a small step over the shorts.
        for (std::size_t i = 0; i + 1 < rings.size(); ++i)
            if (rings[i].centre.y < SHIRT_HEM_Y && rings[i + 1].centre.y >= SHIRT_HEM_Y) {
                // The share of the way from the ring below to the ring above at which the hem
                // lies: rings at 0.90 and 1.00 with a hem at 0.93 give 0.3. Both new rings sit at
                // that height, one on the body and one pushed out, so the step is a flat ledge.
                const float t = (SHIRT_HEM_Y - rings[i].centre.y) / (rings[i + 1].centre.y - rings[i].centre.y);
                Ring under = rings[i], over = rings[i];
                for (Ring* r : {&under, &over}) {
                    r->centre = glm::mix(rings[i].centre, rings[i + 1].centre, t);
                    r->half_width = mixf(rings[i].half_width, rings[i + 1].half_width, t);
                    r->front_depth = mixf(rings[i].front_depth, rings[i + 1].front_depth, t);
                    r->back_depth = mixf(rings[i].back_depth, rings[i + 1].back_depth, t);
                    r->v = mixf(rings[i].v, rings[i + 1].v, t);
                }
                under.region = SHIRT;
                over.region = SHIRT;
                over.half_width += HEM_OVERHANG;
                over.front_depth += HEM_OVERHANG;
                over.back_depth += HEM_OVERHANG;
                // The new rings are finished copies by now, since the insertion may move the
                // storage that rings[i] lives in. Heights only rise, so the hem is crossed once
                // and the search can end.
                rings.insert(rings.begin() + std::ptrdiff_t(i) + 1, {under, over});
                rings[i].region = SHORTS;
                break;
            }
        const float hip_x = b.hip_x;
        const float shoulder_x = b.shoulder_x;
        // The first point is the torso's lowest ring, so the pelvis owns everything up to the
        // first spine joint, and the head joint closes the neck's stretch.
        auto spine = chain_weights({PELVIS, SPINE_01, SPINE_02, SPINE_03, NECK},
                                   {{0, bottom, 0}, rest[SPINE_01], rest[SPINE_02], rest[SPINE_03], rest[NECK],
                                    rest[HEAD]},
                                   0.05f);
        WeightField weights = [=](const glm::vec3& p) {
            SkinWeights w = spine(p);
            const float ax = std::abs(p.x);
            // Changing sides at x = 0 makes no jump, because the collar, arm and thigh shares are
            // all zero at the middle of the body.
            const int side = p.x >= 0.0f ? 0 : 1;
            // Shoulders follow the collar bones and, near the armpit, the arms.
            const float collar = smoothstep(0.05f, shoulder_x, ax) * smoothstep(b.shoulder_y - 0.14f, b.shoulder_y, p.y);
            const float arm = smoothstep(shoulder_x - 0.06f, shoulder_x + 0.01f, ax) *
                              smoothstep(b.shoulder_y - 0.17f, b.shoulder_y - 0.04f, p.y);
            // The seat follows the thighs a little.
            const float thigh = smoothstep(b.hip_y + 0.02f, b.hip_y - 0.09f, p.y) * smoothstep(0.01f, hip_x, ax);
            SkinWeights out;
            // The spine keeps what the limbs leave. With collar 1 and arm 0.5 the limbs take 0.7
            // and 0.225, leaving 0.075; with both at 1 they ask for 1.15, and the floor stops the
            // spine's share from going negative.
            const float keep = std::max(0.0f, 1.0f - collar * 0.7f - arm * 0.45f - thigh * 0.55f);
            for (int i = 0; i < 4; ++i) out.add(w.bones[std::size_t(i)], w.weights[std::size_t(i)] * keep);
            out.add(side == 0 ? CLAVICLE_L : CLAVICLE_R, collar * 0.7f);
            out.add(side == 0 ? UPPERARM_L : UPPERARM_R, arm * 0.45f);
            out.add(side == 0 ? THIGH_L : THIGH_R, thigh * 0.55f);
            return out;
        };
        LoftOptions o;
        o.segments = res.torso;
        o.part = TORSO;
        // Only the bottom is closed: the top stays open round the neck, which starts 0.025 below
        // it.
        o.cap_start = true;
        o.cap_bulge = 0.25f;
        add_loft(mesh, rings, o, weights);
    }

    // Neck, reaching up into the head.
    {
        const HeadShape head = head_shape(b);
        // The base lies inside the torso's last rings and the top well above the chin, which hides
        // both open ends.
        const float base = b.shoulder_y + 0.04f, top = head.centre.y - head.half_height * 0.55f;
        std::vector<Ring> rings;
        for (int k = 0; k <= 3; ++k) {
            const float y = mixf(base, top, float(k) / 3.0f);
            const float r = b.neck_radius * (k == 0 ? 1.1f : 1.0f);
            // The centre moves forward by 0.006 a ring, from -0.012 to 0.006, where the head's own
            // centre lies.
            rings.push_back(ring_across({0, y, -0.012f + 0.006f * float(k)}, {0, 1, 0}, {0, 0, 1}, r, r * 0.95f,
                                        r * 1.05f, SKIN, float(k) / 3.0f));
        }
        LoftOptions o;
        o.segments = res.neck;
        o.part = HEAD_PART;
        // The point 0.2 above the head joint is invented, to give the head bone a stretch of its
        // own.
        add_loft(mesh, rings, o,
                 chain_weights({SPINE_03, NECK, HEAD}, {rest[SPINE_03], rest[NECK], rest[HEAD], rest[HEAD] + glm::vec3(0, 0.2f, 0)},
                               0.035f));
    }

    // Head with its nose and ears.
    {
        const HeadShape head = head_shape(b);
        std::vector<Ring> rings;
        const int rows = res.head_rows;
        for (int k = 0; k <= rows; ++k) {
            Ring r = head.ring(PI * float(k) / float(rows));
            // The sine of a float PI is not exactly zero, so the end rings are closed to a point
            // by hand.
            if (k == 0 || k == rows) r.half_width = r.front_depth = r.back_depth = 0.0f;
            r.v = float(k) / float(rows);
            rings.push_back(r);
        }
        LoftOptions o;
        o.segments = res.head;
        o.part = HEAD_PART;
        // The head is rigid: a single bone carries the skull, nose and ears, so they cannot drift
        // apart.
        const WeightField head_only = [](const glm::vec3&) { return SkinWeights::only(HEAD); };
        add_loft(mesh, rings, o, head_only);
        if (features) {
            const glm::vec3 nose = head.face_point(0.0f, head.centre.y - 0.03f, -0.006f);
            add_ellipsoid(mesh, nose, {0.014f, 0.017f, 0.013f}, 8, 5, SKIN, FEATURE, head_only, {0, 1, 0.35f});
            for (float x : {1.0f, -1.0f}) {
                // Set at 0.93 of the half width, so that the inner side of the ear is buried in
                // the head.
                const glm::vec3 ear{x * (head.half_width * 0.93f), head.centre.y - 0.012f, -0.012f};
                add_ellipsoid(mesh, ear, {0.011f, 0.027f, 0.019f}, 8, 5, SKIN, FEATURE, head_only, {0, 1, 0},
                              {x, 0, 0.6f});
            }
        }
    }

    // Arms and hands.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;
        // One offset turns left bones into right ones, which holds only while the right arm's
        // bones are numbered in the same order as the left's. The legs rely on the same rule.
        const int o = side == 0 ? 0 : CLAVICLE_R - CLAVICLE_L;
        const glm::vec3 shoulder = rest[UPPERARM_L + o], elbow = rest[LOWERARM_L + o], wrist = rest[HAND_L + o];
        // The chain begins a little inside the torso, above and inward of the shoulder, so the
        // capped end of the arm is hidden there.
        const glm::vec3 inward = glm::vec3(-x * 0.03f, 0.012f, 0.0f);
        const std::vector<glm::vec3> chain = {shoulder + inward, shoulder, elbow, wrist};
        const float upper = glm::length(elbow - shoulder), fore = glm::length(wrist - elbow);
        const float s0 = glm::length(inward);
        const float ua = b.upper_arm_radius * shape.arms, fa = b.forearm_radius * shape.arms, wr = b.wrist_radius * shape.arms;
        // A sleeve_end up to 1 is a share of the upper arm and anything above it goes on down the
        // forearm: 0.5 ends halfway to the elbow, 1.6 at 60% of the forearm.
        const float sleeve = g.sleeve_end <= 1.0f ? s0 + g.sleeve_end * upper : s0 + upper + (g.sleeve_end - 1.0f) * fore;
        const float wrist_s = s0 + upper + fore;
        std::vector<Sample> samples;
        // The bare arm's radius at a distance along the chain, where s0 is the shoulder. It grows
        // from 0.55 of the upper arm's radius at the buried end to the full radius at the
        // shoulder, then eases to the forearm's at the elbow and to the wrist's at the end.
        auto radius_at = [&](float s) {
            const float t = s - s0;
            if (t < 0.0f) return ua * (0.55f + 0.45f * std::cos(0.5f * PI * (-t / s0)));
            if (t < upper) return mixf(ua * 1.02f, fa * 1.02f, smoothstep(0.0f, upper, t));
            return mixf(fa * 1.05f, wr, smoothstep(upper, upper + fore, t));
        };
        const bool long_sleeve = g.sleeve_end > 1.0f;
        for (float s : {0.0f, s0 * 0.5f, s0, s0 + upper * 0.3f, s0 + upper * 0.6f, s0 + upper * 0.85f, s0 + upper,
                        s0 + upper + fore * 0.25f, s0 + upper + fore * 0.55f, s0 + upper + fore * 0.8f, wrist_s}) {
            if (s < sleeve) samples.push_back({s, radius_at(s) + 0.006f, radius_at(s) + 0.006f, radius_at(s) + 0.006f, SHIRT});
            else samples.push_back({s, radius_at(s), radius_at(s), radius_at(s), SKIN});
        }
        // The sleeve's hem: a step, with a cuff band on long sleeves.
        std::vector<Sample> cut;
        // The list is rebuilt round the hem, keeping the rings short of it, so that the hem gets
        // rings of its own at exactly the sleeve's end.
        for (const Sample& sample : samples)
            if (sample.s < sleeve) cut.push_back(sample);
        const float r = radius_at(sleeve);
        if (long_sleeve) {
            cut.push_back({sleeve - 0.03f, radius_at(sleeve - 0.03f) + 0.006f, radius_at(sleeve - 0.03f) + 0.006f,
                           radius_at(sleeve - 0.03f) + 0.006f, CUFF});
        }
        // Stands 0.001 proud of the 0.006 the cloth already adds, which gives the sleeve a lip.
        cut.push_back({sleeve, r + 0.007f, r + 0.007f, r + 0.007f, long_sleeve ? CUFF : SHIRT});
        // Dropping to the bare radius within 0.002 makes the step almost square; a longer gap
        // would turn it into a slope.
        cut.push_back({sleeve + 0.002f, r, r, r, SKIN});
        // Leaves out samples up to 0.004 past the hem, which could fall before the skin ring just
        // added or crowd it.
        for (const Sample& sample : samples)
            if (sample.s > sleeve + 0.004f) cut.push_back(sample);
        LoftOptions lo;
        lo.segments = res.arm;
        lo.part = ARM;
        lo.cap_start = true;
        lo.cap_end = true;
        // The weights use a longer chain than the mesh: its start is twice as far inward, giving
        // the collar bone a stretch up to the shoulder, and its end lies a forearm's length past
        // the wrist for the hand.
        add_chain_loft(mesh, chain, {0, 0, 1}, cut, lo,
                       chain_weights({side == 0 ? CLAVICLE_L : CLAVICLE_R, UPPERARM_L + o, LOWERARM_L + o, HAND_L + o},
                                     {shoulder + inward * 2.0f, shoulder, elbow, wrist, wrist + (wrist - elbow)}, 0.045f));

        // A relaxed hand, palm toward the thigh, fingers gently curled.
        const glm::vec3 tip = side == 0 ? sk.hand_tip_l : sk.hand_tip_r;
        const glm::vec3 down = glm::normalize(tip - wrist);
        // The inward direction with its part along the hand removed. This needs a hanging arm: a
        // hand pointing straight out sideways would leave nothing to normalise.
        const glm::vec3 palm_normal = glm::normalize(glm::vec3(-x, 0.0f, 0.0f) - down * glm::dot(glm::vec3(-x, 0, 0), down));
        const float hl = b.hand_length, hw = b.hand_width * 0.5f;
        std::vector<Ring> rings;
        struct HandLevel {
            float t, width, thickness, curl;
        };
        // t is a share of the hand's length, and the first ring at -0.08 lies inside the forearm
        // to cover the join. The curl moves the later rings towards the palm, up to 0.026 at the
        // fingertips.
        for (const HandLevel& l : {HandLevel{-0.08f, wr * 0.95f, wr * 0.9f, 0.0f}, {0.15f, hw * 0.92f, wr * 0.72f, 0.0f},
                                   {0.45f, hw, wr * 0.62f, 0.004f}, {0.7f, hw * 0.95f, wr * 0.5f, 0.012f},
                                   {0.92f, hw * 0.75f, wr * 0.4f, 0.022f}, {1.0f, hw * 0.4f, wr * 0.28f, 0.026f}}) {
            const glm::vec3 centre = wrist + down * (l.t * hl) + palm_normal * l.curl;
            rings.push_back(ring_across(centre, down, palm_normal, l.width, l.thickness, l.thickness, SKIN, l.t));
            rings.back().side = glm::normalize(glm::cross(down, palm_normal));
        }
        LoftOptions ho;
        ho.segments = res.hand;
        ho.part = HAND;
        ho.cap_end = true;
        const WeightField hand_only = [h = HAND_L + o](const glm::vec3&) { return SkinWeights::only(h); };
        add_loft(mesh, rings, ho, hand_only);
        if (features) {
            // The thumb starts 0.22 of the way down the hand, towards the front edge and slightly
            // to the palm side.
            const glm::vec3 thumb_base = wrist + down * (0.22f * hl) + glm::vec3(0, 0, hw * 0.7f) + palm_normal * 0.008f;
            add_ellipsoid(mesh, thumb_base + down * 0.025f + glm::vec3(0, 0, 0.006f), {0.011f, 0.032f, 0.011f}, 8, 5,
                          SKIN, HAND, hand_only, down + glm::vec3(0, 0, 0.35f), palm_normal);
        }
    }

    // Legs and feet.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? 1.0f : -1.0f;
        const int o = side == 0 ? 0 : THIGH_R - THIGH_L;
        const glm::vec3 hip = rest[THIGH_L + o], knee = rest[CALF_L + o], ankle = rest[FOOT_L + o];
        const glm::vec3 top = hip + glm::vec3(-x * 0.02f, 0.045f, 0.0f);
        const std::vector<glm::vec3> chain = {top, hip, knee, ankle};
        const float s_hip = glm::length(hip - top), thigh_len = glm::length(knee - hip), shin = glm::length(ankle - knee);
        const float th = b.thigh_radius * shape.legs, kn = b.knee_radius * shape.legs, ca = b.calf_radius * shape.legs;
        const float an = b.ankle_radius * shape.legs;
        // Turns a height into a distance along the leg, which differ because the bones lean. With
        // the hip at 0.9, the knee at 0.5 and a thigh 0.41 long, y = 0.7 gives s_hip + 0.205.
        // Heights above the hip or below the ankle carry on at the same rate. The joints must lie
        // strictly one below another, as their gaps are divisors.
        auto s_of_y = [&](float y) {
            if (y >= knee.y) return s_hip + (hip.y - y) / (hip.y - knee.y) * thigh_len;
            return s_hip + thigh_len + (knee.y - y) / (knee.y - ankle.y) * shin;
        };
        struct Level {
            float y, width, front, back;
        };
        // Listed from the top down; width_at finds its place by that order. The calf is deeper
        // behind than in front, which gives the leg its curve in profile.
        std::vector<Level> levels = {
            {top.y, th * 0.6f, th * 0.6f, th * 0.65f},
            {hip.y, th * 0.94f, th * 0.92f, th * 0.98f},
            {hip.y - 0.12f, th, th * 0.98f, th * 1.02f},
            {mixf(hip.y, knee.y, 0.62f), mixf(th, kn, 0.55f), mixf(th, kn, 0.55f), mixf(th, kn, 0.5f)},
            {knee.y + 0.05f, kn * 1.06f, kn * 1.1f, kn},
            {knee.y, kn, kn * 1.04f, kn * 0.96f},
            {knee.y - 0.1f, ca * 1.02f, ca, ca * 1.22f},
            {knee.y - 0.2f, ca * 0.9f, ca * 0.85f, ca * 0.98f},
            {mixf(knee.y, ankle.y, 0.75f), mixf(ca, an, 0.7f), mixf(ca, an, 0.7f), mixf(ca, an, 0.7f)},
            {ankle.y + 0.035f, an, an, an},
            {ankle.y - 0.015f, an * 0.95f, an * 0.95f, an * 0.95f},
        };
        const float hem = g.hem_y;
        const float collar = g.modelled_shoes ? g.shoe_collar_y : 0.13f;
        std::vector<Sample> samples;
        // Blends the two levels on either side of y. A height outside the list gets the last
        // level, the ankle's, even when it lies above the top, so callers must stay within the
        // leg.
        auto width_at = [&](float y) {
            for (std::size_t i = 0; i + 1 < levels.size(); ++i)
                if (y <= levels[i].y && y >= levels[i + 1].y) {
                    const float t = (levels[i].y - y) / (levels[i].y - levels[i + 1].y);
                    return Level{y, mixf(levels[i].width, levels[i + 1].width, t), mixf(levels[i].front, levels[i + 1].front, t),
                                 mixf(levels[i].back, levels[i + 1].back, t)};
                }
            return levels.back();
        };
        const float flare = hem > knee.y ? 0.012f : 0.008f;
        // The leg starts just under the shirt's hem: higher up its top stood out of the hips
        // and showed through the hem as spikes of the shorts' colour.
        const float leg_top_y = SHIRT_HEM_Y - 0.012f;
        // The top ring is blended for its exact height, and the loop below then skips the levels
        // at or above it.
        const Level leg_top = width_at(leg_top_y);
        samples.push_back({s_of_y(leg_top_y), leg_top.width, leg_top.front, leg_top.back, SHORTS});
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            if (l.y >= leg_top_y) continue;
            // Levels within 0.01 of the hem match neither branch and are dropped, because the pair
            // of hem rings takes their place.
            if (l.y > hem + 0.01f) {
                // The cloth hangs looser the further down it goes, from nothing at the hip to the
                // full flare at the hem, where it meets the hem ring's own width.
                const float loose = flare * smoothstep(hip.y, hem, l.y);
                samples.push_back({s_of_y(l.y), l.width + loose, l.front + loose, l.back + loose, SHORTS});
            } else if (l.y < hem - 0.01f) {
                samples.push_back({s_of_y(l.y), l.width, l.front, l.back, l.y < collar ? SHOE : SKIN});
            }
            // True for the one level just above the hem: with a hem at 0.60 and levels at 0.65 and
            // 0.55, it is the 0.65 one. Two rings follow, the flared edge of the cloth and, 0.003
            // further on, the bare leg, forming the step.
            if (l.y > hem && i + 1 < levels.size() && levels[i + 1].y <= hem) {
                const Level at = width_at(hem);
                samples.push_back({s_of_y(hem), at.width + flare, at.front + flare, at.back + flare, SHORTS});
                samples.push_back({s_of_y(hem) + 0.003f, at.width, at.front, at.back, hem < collar ? SHOE : SKIN});
            }
        }
        LoftOptions lo;
        lo.segments = res.leg;
        lo.part = LEG;
        lo.cap_start = true;
        lo.cap_end = true;
        // The first weight point is 0.05 above the leg's top, so the pelvis holds the hidden end
        // while the thigh takes over round the hip.
        add_chain_loft(mesh, chain, {0, 0, 1}, samples, lo,
                       chain_weights({PELVIS, THIGH_L + o, CALF_L + o, FOOT_L + o},
                                     {top + glm::vec3(0, 0.05f, 0), hip, knee, ankle, ankle + glm::vec3(0, -0.1f, 0)},
                                     0.05f));

        // The foot: small on runner bodies (the game's trainers cover it), a high-top on authored heroes.
        const glm::vec3 ball = rest[BALL_L + o];
        const glm::vec3 toe = side == 0 ? sk.toe_tip_l : sk.toe_tip_r;
        const float heel_z = ankle.z - (g.modelled_shoes ? 0.085f : 0.06f);
        const float toe_z = toe.z + (g.modelled_shoes ? 0.03f : 0.0f);
        const float half_width = g.modelled_shoes ? 0.058f : 0.04f;
        const float height = g.modelled_shoes ? 0.105f : 0.075f;
        std::vector<Ring> rings;
        const int steps = res.foot_steps;
        for (int k = 0; k <= steps; ++k) {
            const float t = float(k) / float(steps);
            const float z = mixf(heel_z, toe_z, t);
            // Nearly 1 along most of the foot and 0 at both ends, which makes them blunt: t =
            // 0.125 gives about 0.95 and t = 0.25 about 0.998. The floor guards the square root
            // against rounding below zero.
            const float round = std::sqrt(std::max(0.0f, 1.0f - std::pow(2.0f * t - 1.0f, 8.0f)));
            // The height falls from 0.75 of the full at the heel to 0.38 at the toe. The end rings
            // keep 0.35 of theirs though their width is zero, so they close to an upright edge.
            const float up = height * mixf(0.75f, 0.38f, smoothstep(0.3f, 1.0f, t)) * (0.35f + 0.65f * round);
            Ring r;
            r.centre = {ankle.x + x * 0.004f, 0.0f, z};
            r.side = {1, 0, 0};
            r.front = {0, 1, 0};  // "front" is up for a ring round the foot's length
            // The sine makes the heel narrower than the middle; its peak comes at about t = 0.43.
            r.half_width = half_width * (0.78f + 0.22f * std::sin(PI * std::min(1.0f, t * 1.15f))) * round;
            r.front_depth = up;
            r.back_depth = 0.0f + 0.002f * round;
            r.region = SHOE;
            r.v = t;
            rings.push_back(r);
        }
        // Lifts each ring by its depth below the centre, so the sole lies on y = 0 whatever the
        // height of the ankle.
        for (Ring& r : rings) r.centre.y = r.back_depth;
        LoftOptions fo;
        fo.segments = res.foot;
        fo.part = FOOT;
        fo.cap_start = true;
        fo.cap_end = true;
        fo.cap_bulge = 0.2f;
        // The heel and arch follow the foot bone, and the toes bend with the ball from its joint
        // onwards.
        add_loft(mesh, rings, fo,
                 chain_weights({FOOT_L + o, BALL_L + o}, {ankle + glm::vec3(0, 0, -0.1f), ball, toe}, 0.03f));
        if (g.modelled_shoes) {
            // The high-top's collar round the ankle.
            std::vector<Ring> collar_rings;
            const float r0 = an + 0.018f;
            // The heights must rise, so the collar has to be above 0.075 for its band to start
            // over the first ring. That ring is 15% wider, to spread over the shoe.
            for (const auto& [y, grow, region] : {std::tuple{0.05f, 1.15f, SHOE}, std::tuple{collar - 0.025f, 1.0f, CUFF},
                                                  std::tuple{collar, 1.0f, CUFF}}) {
                collar_rings.push_back(ring_across({ankle.x, y, ankle.z - 0.01f}, {0, 1, 0}, {0, 0, 1}, r0 * grow,
                                                   r0 * grow, r0 * grow * 1.05f, region, y / collar));
            }
            LoftOptions co;
            co.segments = res.foot;
            co.part = FOOT;
            // Closes the top with a flat lid that the leg passes through.
            co.cap_end = true;
            co.cap_bulge = 0.0f;
            add_loft(mesh, collar_rings, co,
                     chain_weights({CALF_L + o, FOOT_L + o}, {knee, ankle + glm::vec3(0, 0.06f, 0), ankle}, 0.04f));
        }
    }
    // Left until every part is in the mesh, since adding a loft later would leave its vertices
    // without computed normals.
    mesh.compute_normals();
    return mesh;
}

MeshData build_shaped_body(const BodyProportions& body, const Skeleton& skeleton, const Garments& garments,
                           Detail detail) {
    // The empty shape stands for the body's own proportions, and every named shape is measured
    // against it. All of them must use the same garments and detail, because these decide how many
    // rings and features are made.
    MeshData base = build_body(body, skeleton, garments, {}, detail);
    for (const NamedShape& s : BODY_SHAPES)
        base.add_shape_towards(s.name, build_body(body, skeleton, garments, s.shape, detail));
    return base;
}

}  // namespace character_gen

/*
 * Assembles each figure of the cast: a skeleton is made from the body's proportions, body, hair
 * and watch meshes are built against it, and every mesh is stored with a material index. Those
 * indices are positions in the figure's own material list, so enum order and list order must stay
 * in step. Runner bodies take one material per mesh and get coarse copies at the end, while
 * authored heroes colour the body triangle by triangle through a function chosen per hero. The
 * helmet stands apart from this and is returned as OBJ text.
 */
#include "cast.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include <glm/gtc/constants.hpp>

#include "body.h"
#include "head_features.h"

namespace character_gen {
namespace {

constexpr float PI = glm::pi<float>();

// Runner-body materials; the game replaces most of them (clothing shader, hair and eye paint).
enum RunnerMaterial { CLOTHING, HAIR, EYES, MOUTH };

// The caller passes the indices because runners and authored heroes number their materials with
// separate enums. Both give the brows their hair material, so recolouring the hair recolours the
// brows too.
void add_face(Figure& f, const BodyProportions& body, int brow_material, int eye_material, int mouth_material) {
    f.meshes.push_back({"Eyebrows", build_brows(body), brow_material, {}});
    f.meshes.push_back({"Eyes", build_eyes(body), eye_material, {}});
    f.meshes.push_back({"Mouth", build_mouth(body), mouth_material, {}});
}

// The coarse copy of a figure's mesh, for where the figure is seen small.
FigureMesh far_copy(const FigureMesh& whole, MeshData coarse) {
    // Measured before the return, because `coarse` is moved from there and would no longer hold a
    // surface to compare.
    const float gap = surface_gap(whole.mesh, coarse);
    return {whole.name + "_Far", std::move(coarse), whole.material, {}, whole.name, gap};
}

// Which way round a limb a triangle faces: its angle coordinate, 0..1 from the back.
float around(const TriangleTag& t) { return (float(t.segment) + 0.5f) / float(t.segments); }
// The outer side of a limb (the figure's left limbs face +x at around 0.25, the right at 0.75).
bool outer_stripe(const TriangleTag& t, float width) {
    // `width` is a half-width either side of the centre line. With 16 segments, a left limb's
    // segments 3 and 4 sit at 0.219 and 0.281, both within 0.05 of 0.25, so the stripe is two
    // columns wide.
    const float centre = t.side > 0.0f ? 0.25f : 0.75f;
    return std::abs(around(t) - centre) < width;
}

}  // namespace

Figure runner_body(bool female) {
    const BodyProportions& body = female ? FEMALE_BODY : MALE_BODY;
    Figure f;
    f.name = female ? "Runner_Female" : "Runner_Male";
    f.skeleton = make_skeleton(body);
    // Listed in the order of RunnerMaterial, whose values index this list.
    f.materials = {{"Clothing", 0x9a6a4a, 0.75f}, {"Hair", BROW_COLOR, 0.7f}, {"Eyes", EYE_COLOR, 0.32f},
                   {"Mouth", MOUTH_COLOR, 0.6f}};
    f.meshes.push_back({"Superhero_Body", build_shaped_body(body, f.skeleton, RUNNER_KIT), CLOTHING, {}});
    f.meshes.push_back({"Hair_Long", build_hair(body, f.skeleton, HairStyle::LONG), HAIR, {}});
    f.meshes.push_back({"Hair_Buzzed", build_hair(body, f.skeleton, HairStyle::BUZZED), HAIR, {}});
    f.meshes.push_back({"Hair_SimpleParted", build_hair(body, f.skeleton, HairStyle::SIMPLE_PARTED), HAIR, {}});
    add_face(f, body, HAIR, EYES, MOUTH);
    // Pedestrians share these bodies, and most of them are seen small: each body and hair
    // style has a coarse copy, after everything else so the whole meshes keep their places.
    std::vector<FigureMesh> far;
    // Meshes 0 to 3 are the body and the three hair styles, so anything inserted before them would
    // pair a coarse copy with the wrong whole mesh.
    far.push_back(far_copy(f.meshes[0], build_shaped_body(body, f.skeleton, RUNNER_KIT, Detail::FAR)));
    // Must repeat the order in which the hair meshes were added, as style i is matched with mesh i
    // + 1.
    const HairStyle styles[] = {HairStyle::LONG, HairStyle::BUZZED, HairStyle::SIMPLE_PARTED};
    for (std::size_t i = 0; i < 3; ++i)
        far.push_back(far_copy(f.meshes[i + 1], build_hair(body, f.skeleton, styles[i], Detail::FAR)));
    std::move(far.begin(), far.end(), std::back_inserter(f.meshes));
    return f;
}

namespace {

// Each value is the position of its material in the list that authored() fills.
enum AuthoredMaterial { A_SKIN, A_HAIR, A_EYES, A_MOUTH, A_TOP, A_TOP_SECOND, A_TRIM, A_PANTS, A_SHOE, A_SOLE, A_ACCENT };

// Builds what the authored heroes have in common. The body comes from build_body, so unlike the
// runners it carries no blend shapes, and `material_of` decides the clothing colours from each
// triangle's tag.
Figure authored(const AuthoredLook& look, const Garments& kit, HairStyle hair, int (*material_of)(const TriangleTag&)) {
    const BodyProportions& body = FEMALE_BODY;
    Figure f;
    f.name = look.name;
    f.skeleton = make_skeleton(body);
    f.materials = {{"Skin", look.skin, 0.7f},       {"Hair", look.hair, 0.75f},    {"Eyes", EYE_COLOR, 0.32f},
                   {"Mouth", MOUTH_COLOR, 0.6f},    {"Top", look.top, 0.8f},       {"TopSecond", look.top_second, 0.8f},
                   {"Trim", look.trim, 0.45f},      {"Pants", look.pants, 0.85f},  {"Shoe", look.shoe, 0.6f},
                   {"Sole", look.sole, 0.7f},       {"Accent", look.accent, 0.5f}};
    FigureMesh mesh{std::string(look.name) + "_Body", build_body(body, f.skeleton, kit), A_SKIN, {}};
    // The list runs parallel to the tags and is later read by triangle number, so there must be
    // one tag per triangle, in index order. Once it is filled, the A_SKIN given to the mesh as a
    // whole is no longer consulted.
    for (const TriangleTag& tag : mesh.mesh.tags) mesh.triangle_materials.push_back(material_of(tag));
    f.meshes.push_back(std::move(mesh));
    f.meshes.push_back({std::string(look.name) + "_Hair", build_hair(body, f.skeleton, hair), A_HAIR, {}});
    add_face(f, body, A_HAIR, A_EYES, A_MOUTH);
    return f;
}

int lirae_material(const TriangleTag& t) {
    switch (t.region) {
        case SHIRT:
            if (t.part == ARM) {
                // Checker sleeves: six squares round, nine along.
                const int round = t.segment * 6 / t.segments;
                // An even number of squares round the arm lets the pattern alternate across the
                // seam, where square 5 meets square 0. For example, segment 5 of 12 is square 2,
                // and v = 0.5 gives row 4; the sum 6 is even, so the triangle takes A_TOP_SECOND.
                const int along = int(t.v * 9.0f);
                return (round + along) % 2 == 0 ? A_TOP_SECOND : A_SOLE;
            }
            // Trim bands at neck and hem, 0.025 deep. The test uses the triangle's centre, so
            // their edges follow whole triangles.
            if (t.centre.y > NECKLINE_Y - 0.025f || t.centre.y < SHIRT_HEM_Y + 0.025f) return A_TRIM;
            return A_TOP;
        case SHORTS: return A_PANTS;
        case CUFF: return A_TRIM;
        case SHOE: return t.centre.y < 0.022f ? A_SOLE : A_SHOE;
        case SOLE: return A_SOLE;
        default: return A_SKIN;
    }
}

int veska_material(const TriangleTag& t) {
    switch (t.region) {
        case SHIRT:
            if (t.part == ARM) return outer_stripe(t, 0.05f) ? A_TRIM : A_TOP;
            // With an even segment count no column is centred on 0.5, and the nearest is half a
            // segment off: 18 segments give 0.028, which passes, but 16 give 0.031, which leaves
            // no zip.
            if (std::abs(around(t) - 0.5f) < 0.03f) return A_ACCENT;  // the zip
            if (std::abs(around(t) - 0.25f) < 0.06f || std::abs(around(t) - 0.75f) < 0.06f) return A_TOP_SECOND;
            return A_TOP;
        // The stripe is kept to the legs because outer_stripe picks its side from a limb's tag.
        case SHORTS: return t.part == LEG && outer_stripe(t, 0.045f) ? A_TRIM : A_PANTS;
        case CUFF: return A_ACCENT;
        case SHOE: return t.centre.y < 0.022f ? A_SOLE : A_SHOE;
        case SOLE: return A_SOLE;
        default: return A_SKIN;
    }
}

// Full-length sleeves and trousers, shoes in the mesh.
constexpr Garments LIRAE_KIT{1.9f, 0.16f, true, 0.19f};
// A sleeve end of 1.93 lies 93 per cent of the way down the forearm, as the elbow is at 1.
constexpr Garments VESKA_KIT{1.93f, 0.13f, true, 0.15f};

}  // namespace

Figure authored_lirae() { return authored(LIRAE, LIRAE_KIT, HairStyle::PUFFS, lirae_material); }

Figure authored_veska() {
    Figure f = authored(VESKA, VESKA_KIT, HairStyle::HIGH_BUN, veska_material);
    // The two glowing materials go after the eleven shared ones, so the face is 11 and the ring
    // 12. The size has to be read before they are added.
    const int glow_face = int(f.materials.size());
    f.materials.push_back({"Watch_Face", 0x66e2f8, 0.3f, true});
    f.materials.push_back({"Watch_Ring", 0xb288ff, 0.3f, true});
    f.meshes.push_back({"Watch_Strap", build_watch_strap(f.skeleton, FEMALE_BODY), A_SOLE, {}});
    f.meshes.push_back({"Watch_emissive_Face", build_watch_face(f.skeleton, FEMALE_BODY), glow_face, {}});
    f.meshes.push_back({"Watch_rewind_Ring", build_watch_ring(f.skeleton, FEMALE_BODY), glow_face + 1, {}});
    return f;
}

std::string guardian_helmet_obj() {
    // A rounded shell about a head's size: a dome over slightly tapering sides, closed below.
    constexpr int ROUND = 24, ROWS = 12;
    // The sides rise from -0.13 to 0.02 and the dome's radius adds 0.17, so the crown is at 0.19.
    constexpr float RADIUS = 0.17f, DOME_Y = 0.02f, BOTTOM_Y = -0.13f, BOTTOM_RADIUS = 0.15f;
    std::string out = "# Guardian helmet shell\no guardian_helmet\n";
    char line[96];
    auto vertex = [&](float x, float y, float z) {
        std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", double(x), double(y), double(z));
        out += line;
    };
    // Rows from the bottom rim up to the crown; one pole at each end.
    vertex(0.0f, BOTTOM_Y + 0.02f, 0.0f);
    for (int i = 0; i <= ROWS; ++i) {
        float y, r;
        if (i <= 3) {
            const float t = float(i) / 3.0f;
            y = BOTTOM_Y + (DOME_Y - BOTTOM_Y) * t;
            // The sine flattens out at t = 1, so the sides are upright where they meet the dome
            // and no crease shows at row 3.
            r = BOTTOM_RADIUS + (RADIUS - BOTTOM_RADIUS) * std::sin(0.5f * PI * t);
        } else {
            const float a = 0.5f * PI * float(i - 3) / float(ROWS - 3);
            y = DOME_Y + RADIUS * std::sin(a);
            r = RADIUS * std::cos(a);
        }
        // At the last row the radius has shrunk to nothing, so the ring is dropped and the single
        // crown vertex below takes its place. Rows 0 to 11 remain.
        if (i == ROWS) break;
        for (int j = 0; j < ROUND; ++j) {
            const float a = 2.0f * PI * float(j) / float(ROUND);
            vertex(r * std::sin(a), y, r * std::cos(a));
        }
    }
    vertex(0.0f, DOME_Y + RADIUS, 0.0f);
    // OBJ counts vertices from 1: the lower pole is 1, the rings fill 2 to 289, and the crown is
    // 290.
    const int rings = ROWS, top = 1 + rings * ROUND + 1;
    // The modulo joins the last column to the first, so j + 1 = 24 returns to column 0.
    auto at = [&](int row, int j) { return 2 + row * ROUND + (j % ROUND); };
    auto face = [&](int a, int b, int c) {
        std::snprintf(line, sizeof line, "f %d %d %d\n", a, b, c);
        out += line;
    };
    // Corners run counter-clockwise seen from outside in all three face loops. This fan faces
    // down, hence j + 1 before j, the reverse of the crown's.
    for (int j = 0; j < ROUND; ++j) face(1, at(0, j + 1), at(0, j));
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < ROUND; ++j) {
            face(at(i, j), at(i, j + 1), at(i + 1, j + 1));
            face(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        }
    for (int j = 0; j < ROUND; ++j) face(top, at(rings - 1, j), at(rings - 1, j + 1));
    return out;
}

}  // namespace character_gen

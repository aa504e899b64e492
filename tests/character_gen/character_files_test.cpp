// The generated character files, read back with an ordinary glTF reader: every element the
// figures look for, clips that hold still frames exactly, and heights that scale true.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <tiny_gltf.h>

namespace {

// The two parts are joined as they stand, so SOLVANE_CHARACTER_ASSETS has to end with a path
// separator for names such as "v1/runner-male.glb" to resolve.
std::string asset(const std::string& relative) { return SOLVANE_CHARACTER_ASSETS + relative; }

// One cache entry. The reader writes straight into its fields, so the parsed model is not copied
// after loading.
struct Loaded {
    tinygltf::Model model;
    std::string error;
};

// Parses each file once per test process and hands out the cached model afterwards. A std::map
// does not move its entries when others are added, so references and pointers into one model stay
// valid while further files load. After a failed load the entry stays cached as the reader left
// it, and the failure is recorded only by the call that tried to read it.
const tinygltf::Model& load(const std::string& relative) {
    static std::map<std::string, Loaded> cache;
    auto [it, fresh] = cache.try_emplace(relative);
    if (fresh) {
        tinygltf::TinyGLTF reader;
        std::string warning;
        // ADD_FAILURE is used because the ASSERT macros leave with a bare return, which does not
        // compile in a function that returns a reference.
        if (!reader.LoadBinaryFromFile(&it->second.model, &it->second.error, &warning, asset(relative)))
            ADD_FAILURE() << relative << ": " << it->second.error;
    }
    return it->second.model;
}

// Copies an accessor's values into a flat vector. T has to match the stored component type, since
// the bytes are copied without conversion, and the elements have to lie tightly packed because no
// stride is applied.
template <class T>
std::vector<T> read(const tinygltf::Model& m, int accessor_index) {
    const tinygltf::Accessor& a = m.accessors[std::size_t(accessor_index)];
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    const int components = tinygltf::GetNumComponentsInType(std::uint32_t(a.type));
    // Counts single components, not elements: a VEC4 accessor of 10 elements gives 40 values, so
    // callers step through the result by the component count.
    std::vector<T> out(a.count * std::size_t(components));
    // The view's offset is measured from the start of the buffer and the accessor's from the start
    // of the view, so both are added.
    std::memcpy(out.data(), m.buffers[std::size_t(v.buffer)].data.data() + v.byteOffset + a.byteOffset, out.size() * sizeof(T));
    return out;
}

// The first exact match wins and -1 means none. That value is harmless to rest_position, which
// then returns the origin, but it must not be used as an index.
int node_named(const tinygltf::Model& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        if (m.nodes[i].name == name) return int(i);
    return -1;
}

std::string lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Rest position of a node in the model's frame (our joints rest unrotated and unscaled).
glm::vec3 rest_position(const tinygltf::Model& m, int node) {
    // glTF lists only the children of a node, so the links are turned round here. Roots keep -1,
    // which is what ends the walk below.
    std::vector<int> parent(m.nodes.size(), -1);
    for (std::size_t i = 0; i < m.nodes.size(); ++i)
        for (int c : m.nodes[i].children) parent[std::size_t(c)] = int(i);
    glm::vec3 p(0.0f);
    // Climbs from the node to its root, adding each translation. A plain sum is right only while
    // nothing on the way rotates or scales, so both are checked at every step.
    for (int n = node; n >= 0; n = parent[std::size_t(n)]) {
        const auto& t = m.nodes[std::size_t(n)].translation;
        // The reader leaves the translation empty when the file gives none, and such a node adds
        // nothing.
        if (t.size() == 3) p += glm::vec3(float(t[0]), float(t[1]), float(t[2]));
        EXPECT_TRUE(m.nodes[std::size_t(n)].rotation.empty());
        EXPECT_TRUE(m.nodes[std::size_t(n)].scale.empty());
    }
    return p;
}

// Only the mesh name is lowered, so the part has to be given in lower case. "Superhero_Body" and
// "Superhero_Body_Far" both contain "superhero"; the one that comes first in the file is returned.
const tinygltf::Mesh* mesh_containing(const tinygltf::Model& m, const std::string& part) {
    for (const auto& mesh : m.meshes)
        if (lower(mesh.name).find(part) != std::string::npos) return &mesh;
    return nullptr;
}

// Reads the highest y from the bounds that glTF requires on every POSITION accessor, so no vertex
// has to be decoded.
float top_of(const tinygltf::Model& m, const tinygltf::Mesh& mesh) {
    float top = -1e9f;
    for (const auto& p : mesh.primitives) top = std::max(top, float(m.accessors[std::size_t(p.attributes.at("POSITION"))].maxValues[1]));
    return top;
}

// Accepts either naming style for the body and falls back to the first mesh, so the model must
// have at least one. As with mesh_containing, file order decides between several matches.
const tinygltf::Mesh& body_of(const tinygltf::Model& m) {
    for (const auto& mesh : m.meshes)
        if (lower(mesh.name).find("superhero") != std::string::npos || lower(mesh.name).find("_body") != std::string::npos)
            return mesh;
    return m.meshes.front();
}

const char* const FILES[] = {"v1/runner-female.glb", "v1/runner-male.glb", "heroes/Lirae.glb", "scenes/Veska.glb"};
// A subset of FILES: the tests on hair, body shapes and coarse copies apply to these two alone.
const char* const RUNNER_BODIES[] = {"v1/runner-female.glb", "v1/runner-male.glb"};

// Every file in FILES has to carry all of these, including the clips that bear one figure's name.
const char* const CLIPS[] = {"Idle",         "Sprint",          "Race",           "Jump",          "Walk",
                             "Idle_Talking", "Roll",            "Jump_Start",     "Jump_Land",     "Lirae_PeaceSign",
                             "Veska_Showcase", "Veska_Watch",   "Veska_Victory",  "Veska_Record"};

// The name must match in full, case included. Callers assert that the result is not null before
// they use it.
const tinygltf::Animation* clip(const tinygltf::Model& m, const std::string& name) {
    for (const auto& a : m.animations)
        if (a.name == name) return &a;
    return nullptr;
}

// A joint's rotation in a clip at a time, interpolated as glTF says (spherical between keys).
glm::quat rotation_at(const tinygltf::Model& m, const tinygltf::Animation& a, int node, float time) {
    for (const auto& ch : a.channels) {
        // The first rotation channel aimed at the node decides; translation and scale channels are
        // passed over.
        if (ch.target_node != node || ch.target_path != "rotation") continue;
        const auto& s = a.samplers[std::size_t(ch.sampler)];
        const std::vector<float> times = read<float>(m, s.input);
        const std::vector<float> values = read<float>(m, s.output);
        // glTF stores a quaternion as x, y, z, w while this constructor takes w first, hence the
        // fourth value of each key leads.
        auto key = [&](std::size_t k) { return glm::quat(values[4 * k + 3], values[4 * k], values[4 * k + 1], values[4 * k + 2]); };
        // Times before the first key hold that key, and times after the last hold the last one.
        if (time <= times.front()) return key(0);
        // Finds the first gap whose end is not before the time. With keys at 0, 1/30 and 2/30 s, a
        // time of 0.05 s stops at k = 1 and blends half way between the second and third keys.
        for (std::size_t k = 0; k + 1 < times.size(); ++k)
            if (time <= times[k + 1]) {
                // A time that lands on a key returns the stored values untouched. Going through
                // slerp could round them or flip their sign, as it negates one side to take the
                // shorter way.
                if (time == times[k + 1]) return key(k + 1);
                return glm::slerp(key(k), key(k + 1), (time - times[k]) / (times[k + 1] - times[k]));
            }
        return key(times.size() - 1);
    }
    // A joint the clip does not turn keeps its rest rotation, which is the identity because
    // rest_position expects no node rotations.
    return glm::quat(1, 0, 0, 0);
}

// Takes the last key time of the first sampler, so the result is the clip's length as long as no
// other sampler runs on beyond it.
float duration(const tinygltf::Model& m, const tinygltf::Animation& a) {
    return float(m.accessors[std::size_t(a.samplers.front().input)].maxValues[0]);
}

}  // namespace

TEST(CharacterFiles, OfferTheSkeletonTheFiguresLookFor) {
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        // These are EXPECT checks, so one run names every missing bone instead of stopping at the
        // first.
        for (const char* bone : {"Head", "spine_03", "foot_l", "foot_r", "ball_leaf_l", "ball_leaf_r", "pelvis", "hand_l"})
            EXPECT_GE(node_named(m, bone), 0) << bone;
        EXPECT_GE(node_named(m, "Skeleton"), 0);
        // Has to be fatal, since the next line indexes the first skin.
        ASSERT_EQ(m.skins.size(), 1u);
        // The same 22 bounds the joint indices in the skin weight test; a change to the skeleton
        // has to change both.
        EXPECT_EQ(m.skins[0].joints.size(), 22u);
        // Trainers sit under the toes: each toe joint just above the ground, ahead of its foot.
        for (const char* side : {"_l", "_r"}) {
            const glm::vec3 foot = rest_position(m, node_named(m, std::string("foot") + side));
            const glm::vec3 toe = rest_position(m, node_named(m, std::string("ball_leaf") + side));
            // Allows heights from 7 to 17 mm above the ground.
            EXPECT_NEAR(toe.y, 0.012f, 0.005f);
            EXPECT_GT(toe.z, foot.z);  // authored models face +z
        }
    }
}

TEST(CharacterFiles, RunnerBodiesOfferEveryMeshTheFigureDresses) {
    for (const char* file : RUNNER_BODIES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        const tinygltf::Mesh* body = mesh_containing(m, "superhero");
        ASSERT_NE(body, nullptr);
        std::size_t triangles = 0;
        // Three indices make one triangle, so the accepted range of 3000 to 6000 triangles means
        // 9000 to 18000 indices.
        for (const auto& p : body->primitives) triangles += m.accessors[std::size_t(p.indices)].count / 3;
        EXPECT_GE(triangles, 3000u);
        EXPECT_LE(triangles, 6000u);
        // Three body shapes, in the wardrobe's order.
        ASSERT_EQ(body->primitives.front().targets.size(), 3u);
        // glTF has no field of its own for the names of morph targets; by common convention they
        // sit in the mesh's extras under this key.
        const auto& names = body->extras.Get("targetNames");
        ASSERT_TRUE(names.IsArray());
        EXPECT_EQ(names.Get(0).Get<std::string>(), "Shape_Athletic");
        // Hair is compared by its whole name, so "Hair_Long_Far" cannot stand in for a missing
        // "Hair_Long".
        for (const char* hair : {"Hair_Long", "Hair_Buzzed", "Hair_SimpleParted"}) {
            bool found = false;
            for (const auto& mesh : m.meshes) found = found || mesh.name == hair;
            EXPECT_TRUE(found) << hair;
        }
        EXPECT_NE(mesh_containing(m, "eyebrow"), nullptr);
        EXPECT_NE(mesh_containing(m, "eyes"), nullptr);
    }
}

// Counts from the index accessors, so each primitive needs indices and has to be a plain triangle
// list.
std::size_t triangles_of(const tinygltf::Model& m, const tinygltf::Mesh& mesh) {
    std::size_t triangles = 0;
    for (const auto& p : mesh.primitives) triangles += m.accessors[std::size_t(p.indices)].count / 3;
    return triangles;
}

// The clothing regions a mesh's vertices name (the whole part of u).
std::set<int> regions_of(const tinygltf::Model& m, const tinygltf::Mesh& mesh) {
    std::set<int> regions;
    const std::vector<float> uv = read<float>(m, mesh.primitives.front().attributes.at("TEXCOORD_0"));
    // Values come in u, v pairs, so the step is 2 and v is ignored. A u of 2.37 gives region 2,
    // and a u of exactly 3.0 already belongs to region 3. Rounding down keeps -0.2 in region -1,
    // where a plain cast would put it in region 0.
    for (std::size_t i = 0; i < uv.size(); i += 2) regions.insert(int(std::floor(uv[i])));
    return regions;
}

TEST(CharacterFiles, RunnerBodiesCarryCoarseCopiesForFiguresSeenSmall) {
    struct Case {
        const char* mesh;
        double most_share;  // of the whole mesh's triangles
    };
    // The shares are upper limits: a body of 6000 triangles may have a coarse copy of at most
    // 2400.
    const Case cases[] = {{"Superhero_Body", 0.4}, {"Hair_Long", 0.3}, {"Hair_Buzzed", 0.2}, {"Hair_SimpleParted", 0.2}};
    for (const char* file : RUNNER_BODIES) {
        const tinygltf::Model& m = load(file);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << file << " " << c.mesh);
            const tinygltf::Mesh *whole = nullptr, *far = nullptr;
            // Whole names are compared here, because a search for a part would find the "_Far"
            // mesh under the full mesh's name as well.
            for (const auto& mesh : m.meshes) {
                if (mesh.name == c.mesh) whole = &mesh;
                if (mesh.name == std::string(c.mesh) + "_Far") far = &mesh;
            }
            ASSERT_NE(whole, nullptr);
            ASSERT_NE(far, nullptr);
            ASSERT_TRUE(far->extras.IsObject());
            // The link is checked both ways: the copy is found by its suffix, and its own extras
            // must name the mesh it stands for.
            EXPECT_EQ(far->extras.Get("coarseCopyOf").Get<std::string>(), c.mesh);
            const double gap = far->extras.Get("gap").GetNumberAsDouble();
            EXPECT_GT(gap, 0.0);
            // For scale, a figure of 1.68 m drawn 56 pixels tall has pixels of 0.03 m.
            EXPECT_LT(gap, 0.03);  // metres: under a pixel wherever a figure stands under about 60 pixels tall
            EXPECT_LE(double(triangles_of(m, *far)), c.most_share * double(triangles_of(m, *whole)));
            EXPECT_EQ(regions_of(m, *far), regions_of(m, *whole));  // every garment still shows
            // Shape weights are matched to targets by position, so a copy with fewer targets could
            // not follow the same list of weights.
            EXPECT_EQ(far->primitives.front().targets.size(), whole->primitives.front().targets.size());  // and every body shape
            // Posed by the same skin as the mesh it stands in for.
            int whole_skin = -2, far_skin = -3;
            // The starting values differ from each other and from -1, the reader's mark for no
            // skin. If either mesh hangs on no node, the comparison below therefore fails instead
            // of passing by accident.
            for (const auto& n : m.nodes) {
                // A node holds a mesh index, so the address of that mesh is compared with the
                // pointer found above. The test for -1 has to come first.
                if (n.mesh >= 0 && &m.meshes[std::size_t(n.mesh)] == whole) whole_skin = n.skin;
                if (n.mesh >= 0 && &m.meshes[std::size_t(n.mesh)] == far) far_skin = n.skin;
            }
            EXPECT_EQ(far_skin, whole_skin);
        }
    }
}

TEST(CharacterFiles, EverySkinWeightSumsToOneOnARealJoint) {
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        for (const auto& mesh : m.meshes) {
            const auto& attributes = mesh.primitives.front().attributes;
            const std::vector<float> weights = read<float>(m, attributes.at("WEIGHTS_0"));
            // This read relies on joint indices being stored as 16-bit values; 8-bit ones, which
            // glTF also allows, would be misread.
            const std::vector<std::uint16_t> joints = read<std::uint16_t>(m, attributes.at("JOINTS_0"));
            // Each vertex has four weights and four joints in the same layout, so one offset
            // serves both arrays.
            for (std::size_t v = 0; v + 3 < weights.size(); v += 4) {
                ASSERT_NEAR(weights[v] + weights[v + 1] + weights[v + 2] + weights[v + 3], 1.0f, 1e-4f) << mesh.name;
                // All four slots are checked, so even a joint with zero weight has to lie within
                // the skeleton.
                for (std::size_t k = 0; k < 4; ++k) ASSERT_LT(joints[v + k], 22) << mesh.name;
            }
        }
    }
}

TEST(CharacterFiles, BodySurfacesFaceOutward) {
    // The enclosed volume is positive only when the faces wind counter-clockwise from outside.
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        const tinygltf::Mesh& body = body_of(m);
        // Positions are taken from the first primitive and used with the indices of every
        // primitive, so all parts of the body have to share one set of vertices.
        const std::vector<float> p = read<float>(m, body.primitives.front().attributes.at("POSITION"));
        double volume = 0.0;
        for (const auto& prim : body.primitives) {
            const tinygltf::Accessor& a = m.accessors[std::size_t(prim.indices)];
            std::vector<std::uint32_t> indices;
            // Indices may be stored in 16 or 32 bits, and read needs the true width. Both end up
            // as 32-bit values so that the loop below has one form.
            if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                for (std::uint16_t i : read<std::uint16_t>(m, prim.indices)) indices.push_back(i);
            } else {
                indices = read<std::uint32_t>(m, prim.indices);
            }
            for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
                const glm::vec3 a3(p[3 * indices[t]], p[3 * indices[t] + 1], p[3 * indices[t] + 2]);
                const glm::vec3 b3(p[3 * indices[t + 1]], p[3 * indices[t + 1] + 1], p[3 * indices[t + 1] + 2]);
                const glm::vec3 c3(p[3 * indices[t + 2]], p[3 * indices[t + 2] + 1], p[3 * indices[t + 2] + 2]);
                // Adds the signed volume of the tetrahedron between the origin and the face.
                // Corners (1,0,0), (0,1,0), (0,0,1) give +1/6, and swapping two of them gives
                // -1/6. Over a closed surface the parts outside the body cancel out.
                volume += double(glm::dot(a3, glm::cross(b3, c3))) / 6.0;
            }
        }
        // A young runner of 1.68 m holds roughly 40 to 70 litres.
        EXPECT_GT(volume, 0.03);
        // The unit is the cubic metre, so the two limits stand for 30 and 90 litres, wider than
        // the estimate to leave room for different figures.
        EXPECT_LT(volume, 0.09);
    }
}

TEST(CharacterFiles, HeadBoneScalingReachesTheWantedHeightWithinACentimetre) {
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        const float head = rest_position(m, node_named(m, "Head")).y;
        // Only the body mesh counts, so hair does not add to the height.
        const float crown = top_of(m, body_of(m));
        for (float wanted : {1.55f, 1.58f, 1.65f, 1.68f, 1.76f}) {
            // Puts the head joint at 0.93 of the wanted height, which brings the crown to that
            // height only if the joint rests at about 0.93 of the crown. With a crown of 1.68 and
            // a head of 1.5624, a wanted 1.55 gives a scale of about 0.9226 and a crown at 1.55.
            const float scale = 0.93f * wanted / head;
            EXPECT_NEAR(crown * scale, wanted, 0.01f) << wanted;
        }
    }
}

TEST(CharacterFiles, EveryModelHasEveryClip) {
    for (const char* file : FILES) {
        SCOPED_TRACE(file);
        const tinygltf::Model& m = load(file);
        for (const char* name : CLIPS) EXPECT_NE(clip(m, name), nullptr) << name;
    }
}

TEST(CharacterFiles, StillFramesAtAFractionAreExactAndRepeatable) {
    const tinygltf::Model& m = load("v1/runner-female.glb");
    const int thigh = node_named(m, "thigh_l");
    for (const char* name : CLIPS) {
        SCOPED_TRACE(name);
        const tinygltf::Animation* a = clip(m, name);
        ASSERT_NE(a, nullptr);
        const float length = duration(m, *a);
        for (float f : {0.001f, 0.26f, 0.47f, 0.5f, 0.84f, 1.0f}) {
            const glm::quat once = rotation_at(m, *a, thigh, f * length);
            const glm::quat twice = rotation_at(m, *a, thigh, f * length);
            // Quaternion equality compares the components exactly, with no tolerance.
            EXPECT_EQ(once, twice);
        }
        // Keys fall on whole frames at 30 a second, so a still on a frame shows that key exactly.
        const auto& s = a->samplers.front();
        const std::vector<float> times = read<float>(m, s.input);
        // The last key is left out, so a clip may end between two frames: one of 0.75 s would end
        // at frame 22.5.
        for (std::size_t k = 0; k + 1 < times.size(); ++k) EXPECT_FLOAT_EQ(times[k], float(k) / 30.0f);
    }
}

TEST(CharacterFiles, LoopingClipsEndWhereTheyBegin) {
    const tinygltf::Model& m = load("v1/runner-male.glb");
    for (const char* name : {"Idle", "Sprint", "Race", "Jump", "Walk", "Idle_Talking"}) {
        SCOPED_TRACE(name);
        const tinygltf::Animation* a = clip(m, name);
        ASSERT_NE(a, nullptr);
        for (int bone : {node_named(m, "thigh_r"), node_named(m, "upperarm_l"), node_named(m, "pelvis")}) {
            const glm::quat first = rotation_at(m, *a, bone, 0.0f);
            const glm::quat last = rotation_at(m, *a, bone, duration(m, *a));
            // A quaternion and its negative are the same turn, hence the absolute value. The
            // tolerance allows about 0.16 degrees between the two ends.
            EXPECT_NEAR(std::abs(glm::dot(first, last)), 1.0f, 1e-6f);
        }
    }
}

TEST(CharacterFiles, TheRollTurnsTheBodyOnceRoundAndTheRaceSwingsTheLegs) {
    const tinygltf::Model& m = load("v1/runner-female.glb");
    const tinygltf::Animation* roll = clip(m, "Roll");
    ASSERT_NE(roll, nullptr);
    const int pelvis = node_named(m, "pelvis");
    const float length = duration(m, *roll);
    // Upside down half way through, upright at both ends.
    const glm::vec3 up_at_half = glm::mat3_cast(rotation_at(m, *roll, pelvis, 0.5f * length)) * glm::vec3(0, 1, 0);
    // Below -0.9 means tipped more than about 154 degrees from upright.
    EXPECT_LT(up_at_half.y, -0.9f);
    for (float f : {0.0f, 1.0f}) {
        const glm::vec3 up = glm::mat3_cast(rotation_at(m, *roll, pelvis, f * length)) * glm::vec3(0, 1, 0);
        // Above 0.99 means within about 8 degrees of upright.
        EXPECT_GT(up.y, 0.99f);
    }
    // A quarter of the way round, the chest leans forward (+z): the roll goes forward.
    const float quarter = 0.12f + 0.75f * 0.33f;
    // The sample lies at 0.12 + 0.75 * 0.33 = 0.3675 of the clip. A z above 0.5 means that the up
    // direction leans at least 30 degrees towards the front.
    const glm::vec3 up = glm::mat3_cast(rotation_at(m, *roll, pelvis, quarter * length)) * glm::vec3(0, 1, 0);
    EXPECT_GT(up.z, 0.5f);

    const tinygltf::Animation* race = clip(m, "Race");
    ASSERT_NE(race, nullptr);
    const int thigh = node_named(m, "thigh_l");
    const float cycle = duration(m, *race);
    // The leg hangs along -y at rest, so turning (0, -1, 0) by the thigh's rotation gives the
    // direction of the knee. A z of 0.5 is 30 degrees forward, and -0.3 is about 17 degrees back.
    const glm::vec3 knee_early = glm::mat3_cast(rotation_at(m, *race, thigh, 0.25f * cycle)) * glm::vec3(0, -1, 0);
    const glm::vec3 knee_late = glm::mat3_cast(rotation_at(m, *race, thigh, 0.75f * cycle)) * glm::vec3(0, -1, 0);
    EXPECT_GT(knee_early.z, 0.5f);   // left thigh forward in the first half
    EXPECT_LT(knee_late.z, -0.3f);   // and back in the second
}

TEST(CharacterFiles, TheTimebreakerHasHerFaceAndGlowingWatch) {
    const tinygltf::Model& m = load("scenes/Veska.glb");
    // Names are pooled over all meshes, so a shape may sit on whichever mesh carries it.
    std::set<std::string> shapes;
    for (const auto& mesh : m.meshes) {
        // Meshes without named shapes are normal here and are skipped before their extras are
        // read.
        if (!mesh.extras.IsObject() || !mesh.extras.Has("targetNames")) continue;
        const auto& names = mesh.extras.Get("targetNames");
        if (names.IsArray())
            for (std::size_t i = 0; i < names.ArrayLen(); ++i) shapes.insert(names.Get(int(i)).Get<std::string>());
    }
    for (const char* shape : {"Smile", "Victory", "Blink", "Wink", "Concentration", "Surprise", "ShopPose_0", "ShopPose_1",
                              "ShopPose_2", "ShopPose_3"})
        EXPECT_EQ(shapes.count(shape), 1u) << shape;
    for (const char* prefix : {"Watch_emissive", "Watch_rewind"}) {
        bool glowing = false;
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // rfind a prefix test.
        for (const auto& mesh : m.meshes)
            if (mesh.name.rfind(prefix, 0) == 0) {
                const auto& e = m.materials[std::size_t(mesh.primitives.front().material)].emissiveFactor;
                // The glTF default is black, so a material without an emissive colour does not
                // count as glowing.
                glowing = e.size() == 3 && e[0] + e[1] + e[2] > 0.1;
            }
        EXPECT_TRUE(glowing) << prefix;
    }
}

TEST(CharacterFiles, TheGuardianHelmetIsAClosedOutwardShell) {
    std::ifstream in(asset("v1/guardian-helmet.obj"));
    ASSERT_TRUE(in.good());
    std::vector<glm::vec3> points;
    double volume = 0.0;
    // The bounds start inside out, so the first point replaces both.
    glm::vec3 lower(1e9f), upper(-1e9f);
    std::map<std::pair<int, int>, int> edges;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            glm::vec3 p;
            words >> p.x >> p.y >> p.z;
            points.push_back(p);
            lower = glm::min(lower, p);
            upper = glm::max(upper, p);
        } else if (kind == "f") {
            int a, b, c;
            // Faces have to be triangles written as bare vertex numbers, such as "f 1 2 3"; the
            // slash form would not parse here.
            words >> a >> b >> c;
            // OBJ numbers vertices from 1, hence the subtraction. A face can use only points
            // already read, so the vertex lines have to come before it.
            volume += double(glm::dot(points[std::size_t(a - 1)], glm::cross(points[std::size_t(b - 1)], points[std::size_t(c - 1)]))) / 6.0;
            // Edges keep their direction: face 1 2 3 records (1,2), (2,3) and (3,1), and the
            // neighbour across the first edge has to record (2,1).
            for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) ++edges[{from, to}];
        }
    }
    EXPECT_GT(volume, 0.0);
    EXPECT_NEAR(upper.x - lower.x, 0.34f, 0.02f);
    // Closed: every edge is met once in each direction.
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u);
    }
}

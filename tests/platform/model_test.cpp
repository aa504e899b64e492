/*
 * Checks how a glTF model is loaded, sampled, blended, posed and drawn. StripModel builds the
 * model in memory: it packs the numeric arrays into one byte buffer, embeds that as base64 in JSON
 * text and writes the text to a temporary file. The Model fixture loads such a file before a test
 * and deletes it afterwards. From there a clip is sampled into a pose, the pose is applied to a
 * figure, and the tests read back joint matrices, vertices or pixels. The test of damaged files
 * edits the same JSON and expects loading to fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "gl_fixture.h"
#include "platform/gfx/model.h"

namespace solvane {
namespace {

// A strip 2 m high on two joints (the lower at the origin, the upper 1 m up), one blend
// shape "Lean" that moves its top 1 m toward +x, and a clip "Bend" that turns the upper joint
// 90° about z over one second while the lean grows from 0 to 1.
class StripModel {
public:
    // Clearing the buffer first lets one object be asked more than once. The order of the add
    // calls is the order of the bufferViews, which the accessors name by number; mesh, skin and
    // animation name the accessors by number in turn. An array added in the middle therefore
    // shifts all the later numbers.
    std::string json(bool truncate_buffer = false) {
        bytes_.clear();
        // Bottom left, bottom right, top left, top right. The tests rely on this order: vertex 2
        // is the top-left corner at (-0.5, 2).
        const auto positions = add<float>({-0.5f, 0, 0, 0.5f, 0, 0, -0.5f, 2, 0, 0.5f, 2, 0});
        // Four joint numbers per vertex. They count within the skin's joint list, not among the
        // nodes; the two agree here because that list is [0,1].
        const auto joints = add<std::uint16_t>({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
        const auto weights = add<float>({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
        // The accessor counts just 6 of these, two triangles, so the last two zeros are padding
        // that brings the array to 16 bytes.
        const auto indices = add<std::uint16_t>({0, 1, 3, 0, 3, 2, 0, 0});
        const auto lean = add<float>({0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0});
        // Matrices go column by column, so the translation is in the last four numbers. The second
        // one shifts down by 1 and cancels Tip's place 1 m up: at rest both joints leave the
        // vertices where they are.
        const auto ibm = add<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
        const auto times = add<float>({0, 1});
        const float s = std::sqrt(0.5f);
        // Quaternions as x, y, z, w: first no turn, then 90° about z, whose half angle of 45° has
        // sine and cosine both √0.5.
        const auto turns = add<float>({0, 0, 0, 1, 0, 0, s, s});
        const auto leans = add<float>({0, 1});
        // Taken before the cut, so a truncated file still declares all 384 bytes while its base64
        // decodes to just 192.
        std::size_t length = bytes_.size();
        if (truncate_buffer) bytes_.resize(bytes_.size() / 2);
        auto view = [](std::size_t offset, std::size_t size) {
            return "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) + ",\"byteLength\":" + std::to_string(size) + "}";
        };
        // The component type has to match the type the array was added with: 5126 goes with float,
        // 5123 with uint16_t. The count is in elements, so four VEC3 stand for 12 floats.
        auto accessor = [](int v, int type, int count, const char* kind) {
            return "{\"bufferView\":" + std::to_string(v) + ",\"componentType\":" + std::to_string(type) +
                   ",\"count\":" + std::to_string(count) + ",\"type\":\"" + kind + "\"}";
        };
        // The mesh node is a root beside the joint tree, not a part of it, so turning a joint
        // reaches the strip through the skin alone.
        return std::string("{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0,2]}],") +
               "\"nodes\":[{\"name\":\"Root\",\"children\":[1]},{\"name\":\"Tip\",\"translation\":[0,1,0]}," +
               "{\"name\":\"Strip\",\"mesh\":0,\"skin\":0}]," +
               "\"meshes\":[{\"name\":\"StripMesh\",\"extras\":{\"targetNames\":[\"Lean\"]},\"primitives\":[{" +
               "\"attributes\":{\"POSITION\":0,\"JOINTS_0\":1,\"WEIGHTS_0\":2},\"indices\":3,\"material\":0," +
               "\"targets\":[{\"POSITION\":4}]}]}]," +
               "\"materials\":[{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,0.5,0.5,1],\"roughnessFactor\":0.4}}]," +
               "\"skins\":[{\"joints\":[0,1],\"inverseBindMatrices\":5}]," +
               "\"animations\":[{\"name\":\"Bend\",\"samplers\":[{\"input\":6,\"output\":7},{\"input\":6,\"output\":8}]," +
               "\"channels\":[{\"sampler\":0,\"target\":{\"node\":1,\"path\":\"rotation\"}}," +
               "{\"sampler\":1,\"target\":{\"node\":2,\"path\":\"weights\"}}]}]," +
               "\"accessors\":[" + accessor(0, 5126, 4, "VEC3") + "," + accessor(1, 5123, 4, "VEC4") + "," +
               accessor(2, 5126, 4, "VEC4") + "," + accessor(3, 5123, 6, "SCALAR") + "," + accessor(4, 5126, 4, "VEC3") +
               "," + accessor(5, 5126, 2, "MAT4") + "," + accessor(6, 5126, 2, "SCALAR") + "," +
               accessor(7, 5126, 2, "VEC4") + "," + accessor(8, 5126, 2, "SCALAR") + "]," +
               "\"bufferViews\":[" + view(positions.first, positions.second) + "," + view(joints.first, joints.second) +
               "," + view(weights.first, weights.second) + "," + view(indices.first, indices.second) + "," +
               view(lean.first, lean.second) + "," + view(ibm.first, ibm.second) + "," + view(times.first, times.second) +
               "," + view(turns.first, turns.second) + "," + view(leans.first, leans.second) + "]," +
               "\"buffers\":[{\"byteLength\":" + std::to_string(length) + ",\"uri\":\"data:application/octet-stream;base64," +
               base64() + "\"}]}";
    }

    std::string write(const std::string& name, bool truncate = false) { return write_text(name, json(truncate)); }

    // The process id in the name keeps test runs that go on at the same time from overwriting each
    // other's files. The stream is a temporary, closed at the end of its statement, so the file is
    // complete when the path is returned. The caller has to delete it.
    static std::string write_text(const std::string& name, const std::string& text) {
        const auto path = std::filesystem::temp_directory_path() / ("solvane-model-" + std::to_string(::getpid()) + "-" + name);
        std::ofstream(path) << text;
        return path.string();
    }

private:
    // Appends the raw bytes of the values and returns where they start and how many bytes they
    // take. Callers name T because it sets the stored width: the same 0 takes 4 bytes as float and
    // 2 as uint16_t.
    template <class T>
    std::pair<std::size_t, std::size_t> add(std::initializer_list<T> values) {
        const std::size_t offset = bytes_.size();
        for (T v : values) {
            unsigned char raw[sizeof(T)];
            std::memcpy(raw, &v, sizeof(T));
            bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
        }
        return {offset, bytes_.size() - offset};
    }

    std::string base64() const {
        static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        for (std::size_t i = 0; i < bytes_.size(); i += 3) {
            // Three bytes make 24 bits, read as four digits of 6 bits. Bytes past the end count as
            // zero, and their digits become '=': a lone 0xFF gives "/w==".
            const std::uint32_t n = (std::uint32_t(bytes_[i]) << 16) | (i + 1 < bytes_.size() ? bytes_[i + 1] << 8 : 0) |
                                    (i + 2 < bytes_.size() ? bytes_[i + 2] : 0);
            out += digits[(n >> 18) & 63];
            out += digits[(n >> 12) & 63];
            out += i + 1 < bytes_.size() ? digits[(n >> 6) & 63] : '=';
            out += i + 2 < bytes_.size() ? digits[n & 63] : '=';
        }
        return out;
    }

    std::vector<unsigned char> bytes_;
};

class Model : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = StripModel().write("strip.gltf");
        std::string error;
        data_ = ModelData::load(path_, error);
        // A fatal failure here skips the test's body, so the tests can use data_ without checking
        // it. TearDown still runs and removes the file.
        ASSERT_TRUE(data_) << error;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string path_;
    std::shared_ptr<ModelData> data_;
};

TEST_F(Model, ReadsTreeSkinShapesClipsAndMaterials) {
    ASSERT_EQ(data_->nodes.size(), 3u);
    EXPECT_EQ(data_->node_index("Tip"), 1);
    EXPECT_EQ(data_->nodes[1].parent, 0);
    EXPECT_EQ(data_->roots, (std::vector<int>{0, 2}));
    ASSERT_EQ(data_->skins.size(), 1u);
    EXPECT_EQ(data_->skins[0].joints, (std::vector<int>{0, 1}));
    ASSERT_EQ(data_->meshes.size(), 1u);
    EXPECT_EQ(data_->meshes[0].shape_names, std::vector<std::string>{"Lean"});
    const Mesh& mesh = *data_->meshes[0].primitives[0].mesh;
    EXPECT_TRUE(mesh.skinned());
    EXPECT_EQ(mesh.blend_shape_index("Lean"), 0);
    EXPECT_EQ(mesh.triangle_count(), 2u);
    const Material& m = *data_->meshes[0].primitives[0].material;
    // 1.055 × 0.5^(1/2.4) − 0.055 ≈ 0.7354.
    EXPECT_NEAR(m.base_color.r, 0.7354f, 1e-3f);  // the file's linear 0.5, as sRGB
    EXPECT_FLOAT_EQ(m.roughness, 0.4f);
    ASSERT_TRUE(data_->clip("Bend"));
    EXPECT_FLOAT_EQ(data_->clip("Bend")->duration, 1.0f);
    EXPECT_FALSE(data_->clip("Run"));
}

TEST_F(Model, SamplesAnyTimeAndBlends) {
    const AnimationClip& bend = *data_->clip("Bend");
    // The clip drives only Tip's rotation and Strip's weight, so starting from the rest pose gives
    // everything else a value.
    Pose half = data_->rest_pose(), full = data_->rest_pose(), late = data_->rest_pose();
    data_->sample(bend, 0.5f, half);
    data_->sample(bend, 1.0f, full);
    data_->sample(bend, 7.0f, late);  // past the end: the last frame
    EXPECT_NEAR(glm::angle(half.rotation[1]), 3.14159f / 4, 1e-4f);
    EXPECT_NEAR(glm::angle(full.rotation[1]), 3.14159f / 2, 1e-4f);
    EXPECT_NEAR(glm::angle(late.rotation[1]), 3.14159f / 2, 1e-4f);
    EXPECT_NEAR(half.weights[2][0], 0.5f, 1e-6f);
    Pose mixed;
    // The result starts out empty, so blend_poses has to size its arrays before they are indexed
    // below.
    blend_poses(data_->rest_pose(), full, 0.5f, mixed);
    EXPECT_NEAR(glm::angle(mixed.rotation[1]), 3.14159f / 4, 1e-4f);
    EXPECT_NEAR(mixed.weights[2][0], 0.5f, 1e-6f);
}

TEST_F(Model, SkinFollowsTheJoints) {
    Node parent;
    ModelInstance figure(data_, &parent);
    Pose pose = data_->rest_pose();
    data_->sample(*data_->clip("Bend"), 1.0f, pose);
    // The clip's end also sets the lean to 1; clearing it leaves the joint's turn as the only
    // change in the pose.
    pose.weights[2][0] = 0.0f;
    figure.apply(pose);
    const auto& joints = *figure.joint_matrices(2);
    // The top-left corner hangs on the upper joint, turned 90° about z around (0, 1).
    const glm::vec4 top = joints[1] * glm::vec4(-0.5f, 2.0f, 0.0f, 1.0f);
    // The corner (-0.5, 2) is (-0.5, 1) as seen from the joint. The quarter turn makes that (-1,
    // -0.5), and the joint's height of 1 brings it to (-1, 0.5).
    EXPECT_NEAR(top.x, -1.0f, 1e-5f);
    EXPECT_NEAR(top.y, 0.5f, 1e-5f);
    const glm::vec4 bottom = joints[0] * glm::vec4(0.5f, 0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(bottom.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bottom.y, 0.0f, 1e-5f);
}

TEST_F(Model, BlendShapesChangeOnlyTheFiguresOwnCopy) {
    Node parent;
    ModelInstance a(data_, &parent), b(data_, &parent);
    a.set_blend_shape(2, 0, 1.0f);
    const Mesh& shaped = *a.primitives(2)[0]->mesh;
    EXPECT_NEAR(shaped.positions[2].x, 0.5f, 1e-6f);
    EXPECT_NEAR(data_->meshes[0].primitives[0].mesh->positions[2].x, -0.5f, 1e-6f);
    // Comparing pointers, not vertices, shows that a figure at rest holds the shared mesh itself
    // and not an equal copy.
    EXPECT_EQ(b.primitives(2)[0]->mesh, data_->meshes[0].primitives[0].mesh);
    a.set_blend_shape(2, 0, 0.0f);  // back to rest: the shared mesh again
    EXPECT_EQ(a.primitives(2)[0]->mesh, data_->meshes[0].primitives[0].mesh);
}

TEST(ModelFiles, DamagedOrMissingFilesAreErrors) {
    std::string error;
    EXPECT_FALSE(ModelData::load("/nonexistent/figure.glb", error));
    EXPECT_NE(error.find("/nonexistent/figure.glb"), std::string::npos);
    const std::string cut = StripModel().write("cut.gltf", true);
    // Cleared before each load, so that a message left from the one before can't pass for a new
    // one.
    error.clear();
    EXPECT_FALSE(ModelData::load(cut, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(cut);
    // References to things the file does not have.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"indices\":3", "\"indices\":42"}, {"\"POSITION\":0,", "\"POSITION\":-7,"},
             {"\"joints\":[0,1]", "\"joints\":[0,9]"}, {"\"children\":[1]", "\"children\":[0]"},
             {"\"output\":7", "\"output\":42"}}) {
        std::string text = StripModel().json();
        // Guards the edit: if the JSON's wording changes, the test stops here with the missing
        // text instead of letting replace throw on a position that was not found. The child case
        // makes node 0 its own child, a loop in the tree; the others name an accessor or node that
        // doesn't exist.
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text.replace(text.find(from), from.size(), to);
        const std::string bad = StripModel::write_text("bad.gltf", text);
        error.clear();
        EXPECT_FALSE(ModelData::load(bad, error)) << to;
        EXPECT_FALSE(error.empty()) << to;
        std::filesystem::remove(bad);
    }
    const auto junk = std::filesystem::temp_directory_path() / ("solvane-model-" + std::to_string(::getpid()) + "-junk.glb");
    // The first four bytes are the ones that open a binary glTF file, but no valid header follows
    // them.
    std::ofstream(junk) << "glTF not really";
    error.clear();
    EXPECT_FALSE(ModelData::load(junk.string(), error));
    std::filesystem::remove(junk);
}

TEST_F(Model, SkinnedMeshBendsOnTheGpu) {
    SOLVANE_NEED_GL();
    Scene s;
    s.environment.sky.enabled = false;
    s.environment.sun.enabled = false;
    s.environment.background = Color::hex(0x000000);
    s.camera.position = {0, 1, 4.5f};
    s.camera.look_at({0, 1, 0});
    ModelInstance figure(data_, &s.root);
    for (MeshInstance* m : figure.primitives(2)) {
        // The material is copied before it is changed, so other holders of the same pointer keep
        // their look. Unshaded white on black lets a pixel's brightness tell whether the strip
        // covers it.
        auto flat = std::make_shared<Material>(*m->material);
        flat->unshaded = true;
        flat->base_color = Color::hex(0xffffff);
        m->material = flat;
    }
    // One metre is about 10.4 pixels at 4.5 m with a 60° view 48 pixels high.
    const int cx = testing::WIDTH / 2, cy = testing::HEIGHT / 2;
    const auto rest = testing::draw(s);
    EXPECT_GT(testing::pixel_at(rest, cx, cy - 8).r, 200);       // the upper part stands upright
    EXPECT_LT(testing::pixel_at(rest, cx - 9, cy + 4).r, 50);
    Pose pose = data_->rest_pose();
    data_->sample(*data_->clip("Bend"), 1.0f, pose);
    pose.weights[2][0] = 0.0f;
    figure.apply(pose);
    const auto bent = testing::draw(s);
    // The top corners have moved to (-1, 0.5) and (-1, 1.5) while the bottom edge stays put, so
    // nothing is left above the middle of the picture.
    EXPECT_LT(testing::pixel_at(bent, cx, cy - 8).r, 50);        // it now lies toward −x
    EXPECT_GT(testing::pixel_at(bent, cx - 8, cy + 1).r, 200);
    EXPECT_EQ(testing::gl().renderer->take_gl_error(), "");
}

}  // namespace
}  // namespace solvane

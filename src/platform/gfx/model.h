// Rigged models from glTF 2.0 files (.gltf or .glb): the node tree, meshes with their
// materials, skins, blend shapes and animation clips. Clips never run by themselves: the
// caller samples a clip at any time into a pose, blends poses, and applies the result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/gfx/material.h"
#include "platform/gfx/mesh.h"
#include "platform/gfx/node.h"

namespace solvane {

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;
    int skin = -1;
};

struct ModelPrimitive {
    MeshRef mesh;
    MaterialRef material;
    std::vector<CoarseCopy> distant;  // for figures seen small, when worth having (see MeshInstance)
    // The file's own coarse copy when it has the mesh's blend shapes too: the one copy that can
    // stand in for a figure whose shapes are set (none: no mesh).
    CoarseCopy shaped;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
    std::vector<std::string> shape_names;  // blend shapes, in order
    std::vector<float> default_weights;
    // A coarse copy the file made of another mesh for where the figure is seen small: that
    // mesh's name and how far the copy's surface strays from its (metres). It joins that
    // mesh's coarse copies and is never drawn by itself.
    std::string coarse_copy_of;
    float gap = 0.0f;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;  // node indices
    std::vector<glm::mat4> inverse_bind;
};

struct AnimationChannel {
    enum class Path { TRANSLATION, ROTATION, SCALE, WEIGHTS };
    enum class Interpolation { LINEAR, STEP, CUBICSPLINE };
    int node = -1;
    Path path = Path::TRANSLATION;
    Interpolation interpolation = Interpolation::LINEAR;
    std::vector<float> times;
    std::vector<float> values;  // per key: 3 (translation, scale), 4 (rotation xyzw) or one per blend shape; ×3 for cubic
    int width = 3;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    std::vector<AnimationChannel> channels;
};

// Every node's local transform and every mesh node's blend-shape weights at one moment.
struct Pose {
    std::vector<glm::vec3> translation;
    std::vector<glm::quat> rotation;
    std::vector<glm::vec3> scale;
    std::vector<std::vector<float>> weights;  // per node; empty for nodes without blend shapes
};

class ModelData {
public:
    std::vector<ModelNode> nodes;
    std::vector<int> roots;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<AnimationClip> clips;

    // Empty with a message in `error` for a missing or damaged file.
    static std::shared_ptr<ModelData> load(const std::string& path, std::string& error);

    int node_index(const std::string& name) const;  // −1 when missing
    const AnimationClip* clip(const std::string& name) const;
    Pose rest_pose() const;
    // The clip at `time` seconds, clamped to the clip; nodes the clip leaves alone keep `out`'s values.
    void sample(const AnimationClip& clip, float time, Pose& out) const;
    // Rest-frame transform of a node in the model's frame.
    glm::mat4 rest_world(int node) const;
};

// b weighted by w over a (w = 0: a, w = 1: b); rotations take the short way round.
void blend_poses(const Pose& a, const Pose& b, float w, Pose& out);

// One copy of a model in the scene graph: a node per model node, mesh objects for its
// primitives, skins posed on the GPU and blend shapes applied to private mesh copies.
class ModelInstance {
public:
    ModelInstance(std::shared_ptr<const ModelData> data, Node* parent);

    void apply(const Pose& pose);
    // The skin's matrices of a skinned mesh node (empty pointer for others).
    const std::shared_ptr<std::vector<glm::mat4>>& joint_matrices(int node_index) const {
        return joint_matrices_[std::size_t(node_index)];
    }
    Node* root() const { return root_; }
    Node* node(int index) const { return nodes_[std::size_t(index)]; }
    Node* node(const std::string& name) const;
    const ModelData& data() const { return *data_; }
    // The mesh objects that draw a model node (one per primitive).
    const std::vector<MeshInstance*>& primitives(int node_index) const { return primitives_[std::size_t(node_index)]; }
    void set_blend_shape(int node_index, int shape, float weight);

private:
    void update_skins();
    void update_blend_shapes(int node_index);

    std::shared_ptr<const ModelData> data_;
    Node* root_ = nullptr;
    std::vector<Node*> nodes_;
    std::vector<std::vector<MeshInstance*>> primitives_;
    std::vector<std::vector<MeshRef>> shaped_copies_;  // per primitive: its coarse copy with this figure's shapes
    std::vector<std::vector<float>> weights_;
    std::vector<std::shared_ptr<std::vector<glm::mat4>>> joint_matrices_;  // per node with a skin
    std::vector<glm::mat4> world_;  // scratch of update_skins
};

}  // namespace solvane

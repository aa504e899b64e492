// The scene graph: a tree of transform nodes. Groups only place their children; mesh
// objects, batches and labels are the nodes that draw. A node owns its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/distant_mesh.h"
#include "platform/gfx/material.h"
#include "platform/gfx/mesh.h"

namespace solvane {

// YXZ: the turn about y (yaw) is outermost, then x, then z. XYZ: x outermost.
enum class EulerOrder { YXZ, XYZ };

glm::mat4 rotation_matrix(const glm::vec3& radians, EulerOrder order);

class Node {
public:
    enum class Kind { GROUP, MESH, BATCH, LABEL };

    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // radians about x, y, z
    EulerOrder rotation_order = EulerOrder::YXZ;
    std::optional<glm::quat> orientation;  // replaces `rotation` when set (imported models)
    glm::vec3 scale{1.0f};
    bool visible = true;

    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual Kind kind() const { return Kind::GROUP; }

    // Adds a new node as the last child and returns it.
    template <class T = Node, class... Args>
    T* add(Args&&... args) {
        return static_cast<T*>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Node* adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> detach(Node* child);
    void clear_children() { children_.clear(); }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* parent() const { return parent_; }

    glm::mat4 local_matrix() const;
    glm::mat4 world_matrix() const;
    bool visible_in_tree() const;
    Node* find(const std::string& node_name);
    void visit(const std::function<void(Node&)>& fn);

private:
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
};

class MeshInstance : public Node {
public:
    MeshRef mesh;
    MaterialRef material;
    bool cast_shadow = true;
    std::uint32_t layers = 1;  // bit mask matched by lights that light only some layers
    // Skinned meshes: one matrix a joint, from the mesh's own frame to the posed joint and back.
    std::shared_ptr<std::vector<glm::mat4>> joint_matrices;
    // Coarse copies, finest first, each drawn instead of `mesh` where the mesh's bounds look
    // fewer than its `below_px` pixels across; none: always `mesh`.
    std::vector<CoarseCopy> distant;

    MeshInstance() = default;
    MeshInstance(MeshRef m, MaterialRef mat) : mesh(std::move(m)), material(std::move(mat)) {}
    Kind kind() const override { return Kind::MESH; }
};

// Many copies of one mesh and material in one draw call.
class Batch : public Node {
public:
    MeshRef mesh;
    MaterialRef material;
    bool cast_shadow = true;
    std::uint32_t layers = 1;
    std::vector<glm::mat4> transforms;  // in the batch node's frame
    std::vector<Color> colors;          // empty, or one a copy: multiplies the base colour

    Kind kind() const override { return Kind::BATCH; }
    // `colors` in linear light, converted again only after they change.
    const std::vector<glm::vec4>& linear_colors() const;

private:
    mutable std::vector<Color> converted_;
    mutable std::vector<glm::vec4> linear_;
};

class Font;

// Text that always faces the camera, drawn from signed-distance glyphs with an outline.
class Label : public Node {
public:
    std::string text;  // UTF-8
    std::shared_ptr<Font> font;
    float height = 0.3f;  // world height of one line
    Color color = Color::hex(0xffffff);
    Color outline_color = Color::hex(0x000000);
    float outline = 0.15f;  // outline width as a fraction of the glyph spread
    bool depth_test = true;

    Kind kind() const override { return Kind::LABEL; }
};

}  // namespace solvane

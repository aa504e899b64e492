/*
 * Builds matrices for a tree of nodes and keeps its two-way links in step: children are owned
 * through unique_ptr, while parent_ is a plain back pointer that adopt sets and detach clears.
 * World matrices and visibility are worked out by climbing parent_ at each call, so nothing goes
 * stale when a node moves. The one thing cached is a batch's linear colours.
 */
#include "platform/gfx/node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace solvane {

glm::mat4 rotation_matrix(const glm::vec3& r, EulerOrder order) {
    const glm::mat4 one(1.0f);
    const glm::mat4 x = glm::rotate(one, r.x, glm::vec3(1, 0, 0));
    const glm::mat4 y = glm::rotate(one, r.y, glm::vec3(0, 1, 0));
    const glm::mat4 z = glm::rotate(one, r.z, glm::vec3(0, 0, 1));
    return order == EulerOrder::YXZ ? y * x * z : x * y * z;
}

Node::~Node() = default;

Node* Node::adopt(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

std::unique_ptr<Node> Node::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

// Scale acts on a point first, then the turn, then the move, so position is not scaled by the
// node's own scale.
glm::mat4 Node::local_matrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = m * (orientation ? glm::mat4_cast(*orientation) : rotation_matrix(rotation, rotation_order));
    return glm::scale(m, scale);
}

glm::mat4 Node::world_matrix() const {
    return parent_ ? parent_->world_matrix() * local_matrix() : local_matrix();
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible) return false;
    return true;
}

Node* Node::find(const std::string& node_name) {
    if (name == node_name) return this;
    for (auto& c : children_)
        if (Node* found = c->find(node_name)) return found;
    return nullptr;
}

const std::vector<glm::vec4>& Batch::linear_colors() const {
    // The whole list is compared, so a colour edited in place is noticed too.
    if (converted_ != colors) {
        converted_ = colors;
        linear_.clear();
        for (const Color& c : colors) linear_.push_back(c.linear());
    }
    return linear_;
}

void Node::visit(const std::function<void(Node&)>& fn) {
    fn(*this);
    for (auto& c : children_) c->visit(fn);
}

}  // namespace solvane

/*
 * Keeps the hierarchy of controls: each owns its children, points back to its parent and passes
 * its tree pointer down to them. Adding, removing, showing and hiding report to the tree, so that
 * the layout is marked as out of date. The default placing puts children at fractions of the
 * parent's rectangle plus offsets, then grows them to their minimum size; containers override it.
 */
#include "platform/ui/control.h"

#include <algorithm>

#include "platform/ui/tree.h"

namespace solvane::ui {
namespace {
// Lets theme() return a reference even before a control is attached.
const Theme UNTHEMED;
}  // namespace

Control::~Control() {
    // The tree hands out plain pointers to controls, such as the focused one, so it is told before
    // this one is gone.
    if (tree_) tree_->forget(this);
}

const Theme& Control::theme() const { return tree_ ? tree_->theme() : UNTHEMED; }

// The old tree is told before the pointer changes, and the whole subtree follows.
void Control::attach(Tree* tree) {
    if (tree_ && tree_ != tree) tree_->forget(this);
    tree_ = tree;
    for (auto& c : children_) c->attach(tree);
}

// Takes ownership; the returned pointer is valid while the child lives. A negative index, or one
// past the end, appends.
Control* Control::adopt(std::unique_ptr<Control> child, int index) {
    Control* c = child.get();
    c->parent_ = this;
    c->attach(tree_);
    if (index < 0 || std::size_t(index) >= children_.size()) children_.push_back(std::move(child));
    else children_.insert(children_.begin() + index, std::move(child));
    invalidate();
    return c;
}

// Ownership goes to the caller, so dropping the result frees the child; null means it was not a
// direct child. It is moved out before the erase, which would otherwise destroy it.
std::unique_ptr<Control> Control::detach(Control* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Control> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->attach(nullptr);
    invalidate();
    return owned;
}

void Control::remove_children() {
    if (children_.empty()) return;
    children_.clear();
    invalidate();
}

// Hands this control to the tree instead of deleting it here. The tree pointer is copied first
// because detach() clears it. Without a tree, self frees the control on return, so callers must
// not touch it afterwards. One without a parent is only hidden.
void Control::queue_free() {
    visible_ = false;
    if (!parent_) return;
    Tree* tree = tree_;
    std::unique_ptr<Control> self = parent_->detach(this);
    if (tree) tree->bury(std::move(self));
}

bool Control::is_ancestor_of(const Control* other) const {
    for (const Control* c = other ? other->parent_ : nullptr; c; c = c->parent_)
        if (c == this) return true;
    return false;
}

// Looks at this control first, then depth first, so the earliest match wins when names repeat.
Control* Control::find(const std::string& wanted) {
    if (name == wanted) return this;
    for (auto& c : children_)
        if (Control* f = c->find(wanted)) return f;
    return nullptr;
}

void Control::fill_parent(const Insets& margins) {
    anchors = {0.0f, 0.0f, 1.0f, 1.0f};
    // Offsets are added to the edges, so the far ones are negative: margins of 10 in a parent 200
    // wide at 0 give edges at 10 and 190.
    offsets = {margins.left, margins.top, -margins.right, -margins.bottom};
}

void Control::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    invalidate();
}

bool Control::visible_in_tree() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::invalidate() {
    if (tree_) tree_->mark_layout();
}

void Control::redraw() {
    if (tree_) tree_->mark_redraw();
}

float Control::min_width() { return min_size.x; }

float Control::min_height(float) { return min_size.y; }

void Control::place(Control& child, const Rect& r) {
    // Set first, because place_children() works from it.
    child.rect = r;
    child.place_children();
}

void Control::place_children() {
    const Rect screen = tree_ ? tree_->screen() : rect;
    for (auto& owned : children_) {
        Control& c = *owned;
        if (!c.visible_) continue;
        // A bleeding child is measured against the whole screen instead of its parent.
        const Rect base = c.bleed ? screen : rect;
        float l = base.x + c.anchors.left * base.w + c.offsets.left;
        float r = base.x + c.anchors.right * base.w + c.offsets.right;
        float t = base.y + c.anchors.top * base.h + c.offsets.top;
        float b = base.y + c.anchors.bottom * base.h + c.offsets.bottom;
        // END keeps the low edge, BEGIN the high edge, and otherwise the middle stays. An extent
        // of 70 to 130 that needs 100 becomes 70 to 170, 30 to 130 or 50 to 150.
        auto grow = [](float& low, float& high, float need, Grow how) {
            if (high - low >= need) return;
            if (how == Grow::END) high = low + need;
            else if (how == Grow::BEGIN) low = high - need;
            else {
                const float mid = (low + high) * 0.5f;
                low = mid - need * 0.5f;
                high = mid + need * 0.5f;
            }
        };
        grow(l, r, c.min_width(), c.grow_h);
        // Follows the horizontal step because the minimum height is asked for the grown width.
        grow(t, b, c.min_height(r - l), c.grow_v);
        place(c, {l, t, r - l, b - t});
    }
}

}  // namespace solvane::ui

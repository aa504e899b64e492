// A node of the interface tree. A control owns its children, has a rectangle after layout (in
// canvas units) and decides how pointer input that lands on it travels: STOP takes it, PASS
// takes it and lets its ancestors see it too, IGNORE lets it through to whatever lies beneath.
// A plain control places its children by anchors and offsets; containers place them in turn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/geometry.h"
#include "platform/ui/painter.h"
#include "platform/ui/theme.h"
#include "platform/window/window.h"

namespace solvane::ui {

class Tree;

enum class MouseFilter { STOP, PASS, IGNORE };
// Where a child sits across the space its container gives it.
enum class Align { FILL, BEGIN, CENTER, END };
// Which way an anchored control grows when its content needs more room than its offsets give.
enum class Grow { END, BEGIN, BOTH };

struct Anchors {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;  // fractions of the parent
};

// A pointer event in canvas units.
struct Pointer {
    enum class Phase { DOWN, MOVE, UP, CANCEL, WHEEL };
    Phase phase = Phase::DOWN;
    glm::vec2 at{0.0f};
    long long id = 0;   // 0 for the mouse
    float wheel = 0.0f;  // WHEEL: steps, positive away from the player
};

class Control {
public:
    Control() = default;
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The tree ------------------------------------------------------------
    template <class T, class... Args>
    T* add(Args&&... args) {
        return static_cast<T*>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Appends (or inserts before `index`) and returns the child.
    Control* adopt(std::unique_ptr<Control> child, int index = -1);
    template <class T>
    T* adopt(std::unique_ptr<T> child, int index = -1) {
        return static_cast<T*>(adopt(std::unique_ptr<Control>(std::move(child)), index));
    }
    std::unique_ptr<Control> detach(Control* child);
    void remove_children();
    // Hidden at once, released with everything in it when the tree's frame ends.
    void queue_free();
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    Control* parent() const { return parent_; }
    Tree* tree() const { return tree_; }
    // The colours of its tree; the plain defaults while it is in none.
    const Theme& theme() const;
    bool is_ancestor_of(const Control* other) const;
    std::string name;  // for finding it again (a button's action id)
    // The first visible-or-not control of this subtree with the name, depth first.
    Control* find(const std::string& wanted);

    // Layout ----------------------------------------------------------------
    glm::vec2 min_size{0.0f};
    Align align_h = Align::FILL, align_v = Align::FILL;
    bool expand_h = false, expand_v = false;
    float stretch = 1.0f;  // share of the spare room among the expanding children of a row or column
    // In a plain parent: edges at the anchors plus the offsets.
    Anchors anchors;
    Insets offsets;  // added to the anchored edges (right and bottom usually negative)
    Grow grow_h = Grow::END, grow_v = Grow::END;
    bool bleed = false;  // anchored to the whole screen, under the safe-area insets too
    Rect rect;           // after layout

    // Anchors to the parent's edges with margins.
    void fill_parent(const Insets& margins = {});

    // Looks ------------------------------------------------------------------
    glm::vec2 translate{0.0f};  // drawn moved by this much; layout stays
    float rotation = 0.0f;      // drawn turned about its centre, radians
    float opacity = 1.0f;       // of the whole subtree
    bool visible() const { return visible_; }
    void set_visible(bool visible);
    bool visible_in_tree() const;

    // Input ------------------------------------------------------------------
    MouseFilter mouse_filter = MouseFilter::STOP;
    bool focusable = false;   // reached with Tab and the arrows
    bool click_focus = false; // a press gives it the keyboard focus
    bool traps_focus = false; // a modal layer: while shown, the keyboard reaches only its controls
    std::string tooltip;      // shown on a desktop hover
    virtual bool enabled() const { return true; }

    // Layout and redraw are needed after a change made to a control in a tree.
    void invalidate();
    void redraw();

    // For subclasses --------------------------------------------------------------
    virtual float min_width();
    virtual float min_height(float width);
    virtual void place_children();
    virtual void draw(Painter&) {}       // before the children
    virtual void draw_over(Painter&) {}  // after them
    virtual bool clips_children() const { return false; }
    // Pointer events that reach this control; true when it uses them (a DOWN taken captures the pointer).
    virtual bool pointer(const Pointer&) { return false; }
    // Keys while focused; true when taken (the game never sees it).
    virtual bool key(const AppEvent&) { return false; }
    virtual void text(const AppEvent&) {}  // text input and composition while focused
    virtual void focus_changed(bool) {}
    // Called every frame after Tree::wake until it returns false (inertia).
    virtual bool advance(double) { return false; }
    // A press that starts on a descendant and then moves is handed over (scroll lists).
    virtual bool takes_drags() const { return false; }

protected:
    // Places a child at a rectangle and lets it place its own children.
    static void place(Control& child, const Rect& r);
    float child_min_width(Control& c) { return c.visible_ ? c.min_width() : 0.0f; }

private:
    friend class Tree;
    void attach(Tree* tree);
    Control* parent_ = nullptr;
    Tree* tree_ = nullptr;
    bool visible_ = true;
    std::vector<std::unique_ptr<Control>> children_;
};

}  // namespace solvane::ui

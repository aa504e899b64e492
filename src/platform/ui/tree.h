// The interface layer: a tree of controls on a canvas whose shorter side is 720 units, scaled to
// the window and kept out of the safe-area insets. It routes pointer input from the top control
// down, keeps the keyboard focus (Tab, Shift-Tab, arrows; Enter or Space press), runs the tweens,
// and builds the draw list, laying out and drawing again only after something changed.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/draw_list.h"
#include "platform/gfx/font.h"
#include "platform/ui/control.h"
#include "platform/ui/tween.h"
#include "platform/window/window.h"

namespace solvane::ui {

// What text fields need from the system: the on-screen keyboard and IME, and the clipboard.
class TextInputHost {
public:
    virtual ~TextInputHost() = default;
    virtual void start_text_input(const PixelRect& field) = 0;
    virtual void stop_text_input() = 0;
    virtual std::string clipboard() = 0;
    virtual void set_clipboard(const std::string& text) = 0;
};

class Tree {
public:
    static constexpr float CANVAS_SHORT_SIDE = 720.0f;
    static constexpr double TOOLTIP_DELAY = 0.6;
    static constexpr float DRAG_SLOP = 10.0f;  // units a press moves before a scroll list takes it

    Tree();
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The window's drawable size and the system's safe-area insets, in pixels.
    void resize(int width, int height, const Insets& safe_pixels = {});
    // Everything drawn this much larger: the canvas's short side becomes CANVAS_SHORT_SIDE / zoom.
    void set_zoom(float zoom);
    float zoom() const { return zoom_; }
    int pixel_width() const { return width_; }   // as last resized
    int pixel_height() const { return height_; }
    float scale() const { return scale_; }  // pixels per unit
    Rect screen() const { return screen_; }  // the whole canvas
    Rect safe() const { return safe_; }      // less the insets: the root's rectangle
    Control& root() { return *root_; }
    const Control& root() const { return *root_; }
    const Theme& theme() const { return theme_; }
    void set_theme(const Theme& theme);

    // Routes one event; true when the interface took it (the game must not see it).
    bool handle(const AppEvent& event);
    // Tweens, inertia, tooltips; releases what was freed during the last frame.
    void frame(double seconds);
    // Lays out and rebuilds the draw list when something changed since the last call.
    const DrawList& draw();
    void layout();
    bool needs_layout() const { return layout_dirty_; }
    int layouts() const { return layouts_; }  // how often layout ran

    Tween& animate(Control& owner);
    void focus(Control* control);
    // At the next layout, while the keyboard is in use, the first focusable control of `scope`
    // takes the focus, so a screen that opens is ready for Enter and the arrows; a screen built
    // again keeps it on the control of the same name.
    void focus_first_on_layout(Control* scope);
    // The least width and height of every button and the least height of every check box and
    // text field, in units: touch targets grow with the text.
    float least_target = 0.0f;
    // The last input was a key rather than a pointer.
    bool keyboard_active() const { return keyboard_active_; }
    Control* focused() const { return focus_; }
    Control* hovered() const { return hover_; }
    Control* pressed() const { return capture_; }
    TextInputHost* host = nullptr;
    std::shared_ptr<Font> tooltip_font;
    std::shared_ptr<GlyphAtlas> atlas;  // the glyphs' atlas, for the draw list
    // Scroll positions kept by the key of a scroll list across rebuilds of its screen.
    std::map<std::string, float> scroll_memory;

    // Helpers for controls.
    void mark_layout() { layout_dirty_ = redraw_dirty_ = true; }
    void mark_redraw() { redraw_dirty_ = true; }
    void forget(Control* control);  // a control leaves the tree
    void bury(std::unique_ptr<Control> control);
    void wake(Control* control);  // calls its advance every frame until it returns false
    Control* hit(glm::vec2 at);     // the top control under a point that does not ignore the pointer
    bool over(const Control& c, glm::vec2 at) const;  // inside it and inside every clip above it

private:
    bool handle_pointer(const AppEvent& e);
    bool release_on_replacement(Pointer p);
    void track_mouse(glm::vec2 at, bool moved);
    bool pointer_down(Pointer p, int pointer);
    bool pointer_move(Pointer p, int pointer);
    bool handle_key(const AppEvent& e);
    bool deliver(Control* from, const Pointer& p, Control** taker);
    // Among the focusable controls of `scope`.
    void move_focus(Control& scope, int step);
    bool move_focus_toward(Control& scope, glm::vec2 direction);
    void collect_focusable(Control& c, std::vector<Control*>& out);
    Control& focus_scope();  // the topmost shown focus trap, or the root
    void draw_control(Control& c, Painter& painter);
    void draw_tooltip(Painter& painter);
    Control* hit_in(Control& c, glm::vec2 at);
    void measure(int width, int height, const Insets& safe_pixels);

    Theme theme_;
    std::unique_ptr<Control> root_;
    std::vector<std::unique_ptr<Control>> graveyard_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<Control*> frame_wanters_;
    DrawList list_;
    Rect screen_, safe_;
    Insets safe_pixels_;
    float scale_ = 1.0f;
    float zoom_ = 1.0f;
    int width_ = 0, height_ = 0;
    bool layout_dirty_ = true, redraw_dirty_ = true, dying_ = false;
    int layouts_ = 0;
    Control* focus_ = nullptr;
    Control* focus_pending_ = nullptr;
    std::string focus_wanted_;  // the name of the control focused when the request was made
    std::string forgotten_focus_;  // the name of the focused control that last left the tree
    bool keyboard_active_ = false;
    Control* hover_ = nullptr;
    Control* capture_ = nullptr;
    long long capture_pointer_ = -1;
    std::string forgotten_press_;  // the name of the pressed control that left the tree under the finger
    glm::vec2 press_at_{0.0f};
    glm::vec2 mouse_at_{0.0f};
    double hover_seconds_ = 0.0;
    bool tooltip_shown_ = false;
};

}  // namespace solvane::ui

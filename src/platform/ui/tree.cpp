/*
 * Owns the hierarchy of controls and carries layout, drawing, animation, pointer and keyboard
 * input through it. Events enter by handle(), time by frame(), and draw() returns a list that is
 * rebuilt only after something marked it stale; a stale layout is redone by draw() or by the next
 * pointer event. Focus, hover and the captured press are plain pointers, so a control that leaves
 * must pass through forget(), which clears them. Forget also keeps the names of the focused and
 * pressed controls, by which a rebuilt screen finds their replacements.
 */
#include "platform/ui/tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/ui/box_style.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/text_block.h"

namespace solvane::ui {

// The root ignores the pointer, so a point over no control hits nothing and the event stays
// unclaimed.
Tree::Tree() : root_(std::make_unique<Control>()) {
    root_->mouse_filter = MouseFilter::IGNORE;
    root_->attach(this);
}

void Tree::set_theme(const Theme& theme) {
    theme_ = theme;
    mark_redraw();
}

Tree::~Tree() {
    // Set first: it turns forget() into a no-op, so that a call while the controls are torn down
    // does not work on members already emptied.
    dying_ = true;
    tweens_.clear();
    graveyard_.clear();
    root_.reset();
}

void Tree::set_zoom(float zoom) {
    // The negated comparison turns away zero, negative and NaN zooms alike.
    if (zoom == zoom_ || !(zoom > 0.0f)) return;
    zoom_ = zoom;
    // Measured again at once: a press placed by the controls' rectangles must land where they are.
    if (width_ > 0 && height_ > 0) measure(width_, height_, safe_pixels_);
}

void Tree::resize(int width, int height, const Insets& safe_pixels) {
    safe_pixels_ = safe_pixels;
    measure(width, height, safe_pixels);
}

void Tree::measure(int width, int height, const Insets& safe_pixels) {
    // Pixels per unit. At zoom 1 a window whose short side is twice CANVAS_SHORT_SIDE gets scale
    // 2, and at zoom 1.5 it gets 3. The lower bound of 1 keeps the divisions below from dividing
    // by zero for an empty window.
    const float scale = float(std::max(1, std::min(width, height))) * zoom_ / CANVAS_SHORT_SIDE;
    const Rect screen{0.0f, 0.0f, float(width) / scale, float(height) / scale};
    const Insets units{safe_pixels.left / scale, safe_pixels.top / scale, safe_pixels.right / scale,
                       safe_pixels.bottom / scale};
    const Rect safe = units.shrink(screen);
    if (width == width_ && height == height_ && scale == scale_ && safe == safe_) return;
    width_ = width;
    height_ = height;
    scale_ = scale;
    screen_ = screen;
    safe_ = safe;
    mark_layout();
}

void Tree::layout() {
    root_->rect = safe_;
    root_->place_children();
    // Done after the children are placed, because focus() compares rectangles to scroll a list.
    if (focus_pending_) {
        std::vector<Control*> all;
        // After a touch the list stays empty, so a new screen takes no focus until the keyboard is
        // in use.
        if (keyboard_active_) collect_focusable(*focus_pending_, all);
        // A control with the name focused before wins over the first one, so a rebuilt screen
        // keeps the player's place.
        const auto same = std::find_if(all.begin(), all.end(), [this](const Control* c) {
            return !focus_wanted_.empty() && c->name == focus_wanted_;
        });
        if (same != all.end()) focus(*same);
        else if (!all.empty()) focus(all.front());
        focus_pending_ = nullptr;
    }
    layout_dirty_ = false;
    redraw_dirty_ = true;
    ++layouts_;
}

const DrawList& Tree::draw() {
    // A layout also sets redraw_dirty_, so moved controls are always painted again.
    if (layout_dirty_) layout();
    if (!redraw_dirty_) return list_;
    list_.clear();
    if (atlas) list_.set_glyph_texture(atlas->texture().get());
    Painter painter(list_, scale_);
    draw_control(*root_, painter);
    if (tooltip_shown_) draw_tooltip(painter);
    redraw_dirty_ = false;
    return list_;
}

void Tree::draw_control(Control& c, Painter& painter) {
    if (!c.visible()) return;
    const float opacity = painter.opacity;
    const glm::vec2 offset = painter.offset;
    // Opacity multiplies down the tree: a child at 0.5 in a parent at 0.5 is drawn at 0.25. Below
    // the threshold the whole subtree is skipped.
    painter.opacity *= std::clamp(c.opacity, 0.0f, 1.0f);
    if (painter.opacity <= 0.001f) {
        painter.opacity = opacity;
        return;
    }
    painter.offset += c.translate;
    const bool turned = c.rotation != 0.0f;
    // Set before the control draws and reset after draw_over(), so its children turn with it about
    // its centre and the siblings after it do not.
    if (turned) list_.set_rotation(c.rotation, painter.pixels(c.rect.centre()));
    c.draw(painter);
    const bool clip = c.clips_children();
    if (clip) list_.push_clip(painter.pixels(c.rect));
    for (auto& child : c.children()) draw_control(*child, painter);
    if (clip) list_.pop_clip();
    // Runs after the clip is lifted, so it paints over the children and is not cut at the
    // control's own rectangle.
    c.draw_over(painter);
    if (turned) list_.set_rotation(0.0f, {});
    painter.opacity = opacity;
    painter.offset = offset;
}

void Tree::draw_tooltip(Painter& painter) {
    if (!hover_ || hover_->tooltip.empty() || !tooltip_font) return;
    TextBlock text;
    text.set(hover_->tooltip, tooltip_font, 16.0f);
    BoxStyle style;
    style.fill = theme_.panel.with_alpha(0.94f);
    style.border_color = theme_.edge;
    style.border = {1, 1, 1, 1};
    style.radius = 6.0f;
    const float w = text.width() + 16.0f, h = text.line_height() + 8.0f;
    Rect r{mouse_at_.x + 12.0f, mouse_at_.y + 18.0f, w, h};
    // std::clamp needs its upper bound to be no less than the lower; the inner max ensures that
    // for a tooltip wider than the screen, which then starts at the left edge.
    r.x = std::clamp(r.x, screen_.x, std::max(screen_.x, screen_.right() - w));
    r.y = std::clamp(r.y, screen_.y, std::max(screen_.y, screen_.bottom() - h));
    painter.opacity = 1.0f;
    painter.offset = {};
    style.draw(painter, r);
    TextLook look;
    look.fill = theme_.text;
    look.wrap = false;
    text.draw(painter, {r.x + 8.0f, r.y + 4.0f, w - 16.0f, h - 8.0f}, look);
}

void Tree::frame(double seconds) {
    // Buried controls live until here, so a handler that removes its own control can still finish
    // running.
    graveyard_.clear();
    if (hover_ && !hover_->tooltip.empty() && !tooltip_shown_ && capture_ == nullptr) {
        hover_seconds_ += seconds;
        if (hover_seconds_ >= TOOLTIP_DELAY) {
            tooltip_shown_ = true;
            mark_redraw();
        }
    }
    // Index loops: a tween's end may start new tweens or free controls.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // Refers to the tween, not to its slot in the vector, so it stays valid when a new tween
        // makes the vector grow.
        Tween& t = *tweens_[i];
        if (t.ended()) continue;
        t.advance(seconds);
        mark_redraw();
    }
    // Ended tweens are removed only after the loop, which keeps the indices steady while it runs.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->ended(); }),
                  tweens_.end());
    for (std::size_t i = 0; i < frame_wanters_.size(); ++i) {
        Control* c = frame_wanters_[i];
        // A control that returns false has finished. Its slot is emptied rather than erased, for
        // the same reason as the tweens.
        if (c && !c->advance(seconds)) frame_wanters_[i] = nullptr;
    }
    frame_wanters_.erase(std::remove(frame_wanters_.begin(), frame_wanters_.end(), nullptr), frame_wanters_.end());
}

// The reference holds until the tween has ended and frame() removes it.
Tween& Tree::animate(Control& owner) {
    tweens_.push_back(std::make_unique<Tween>(&owner));
    mark_redraw();
    return *tweens_.back();
}

void Tree::wake(Control* control) {
    // A control already on the list is not added again, or it would advance twice in a frame.
    if (std::find(frame_wanters_.begin(), frame_wanters_.end(), control) == frame_wanters_.end())
        frame_wanters_.push_back(control);
}

void Tree::forget(Control* c) {
    if (dying_) return;
    if (focus_ == c) {
        focus_ = nullptr;
        forgotten_focus_ = c->name;
        // The leaving control gets no focus_changed(false), so the text input it may have started
        // is stopped here.
        if (host && c->click_focus) host->stop_text_input();
    }
    if (hover_ == c) {
        hover_ = nullptr;
        tooltip_shown_ = false;
    }
    // capture_pointer_ is left as it is: a recorded pointer without a captured control is how
    // handle_pointer() recognises a press whose button was replaced.
    if (capture_ == c) {
        capture_ = nullptr;
        forgotten_press_ = c->name;
    }
    if (focus_pending_ == c) focus_pending_ = nullptr;
    // Cancelled rather than erased, because this may run from inside the tween loop of frame().
    for (auto& t : tweens_)
        if (t->owner() == c) t->cancel();
    std::replace(frame_wanters_.begin(), frame_wanters_.end(), c, static_cast<Control*>(nullptr));
    mark_layout();
}

void Tree::bury(std::unique_ptr<Control> control) {
    graveyard_.push_back(std::move(control));
    mark_layout();
}

void Tree::focus_first_on_layout(Control* scope) {
    focus_pending_ = scope;
    // Remembers the name now, since the focused control may be gone by the layout. If it has
    // already left, the name kept by forget() serves.
    focus_wanted_ = focus_ ? focus_->name : forgotten_focus_;
    mark_layout();
}

void Tree::focus(Control* control) {
    if (control == focus_) return;
    Control* old = focus_;
    // Changed before the callbacks, because a text field asks the tree who is focused when it
    // refreshes itself.
    focus_ = control;
    forgotten_focus_.clear();
    // The old control goes first: between two text fields, stopping the input after the new one
    // had started it would leave the new field without input.
    if (old) old->focus_changed(false);
    if (control) control->focus_changed(true);
    // A row reached by the keys scrolls into view.
    for (Control* a = control ? control->parent() : nullptr; a; a = a->parent()) {
        auto* list = dynamic_cast<ScrollList*>(a);
        if (!list) continue;
        // Scrolls just far enough: a row starting 30 units above the list's top lowers the scroll
        // by 30. Only the nearest list is moved.
        if (control->rect.y < list->rect.y) list->set_scroll(list->scroll() - (list->rect.y - control->rect.y));
        else if (control->rect.bottom() > list->rect.bottom())
            list->set_scroll(list->scroll() + control->rect.bottom() - list->rect.bottom());
        break;
    }
    mark_redraw();
}

// Hit testing --------------------------------------------------------------------------

Control* Tree::hit_in(Control& c, glm::vec2 at) {
    if (!c.visible()) return nullptr;
    if (c.clips_children() && !c.rect.contains(at)) return nullptr;
    const glm::vec2 local = at - c.translate;
    // Children are tried in reverse drawing order, so the one on top wins. They are also tried
    // outside this control's rectangle unless it clips.
    for (auto it = c.children().rbegin(); it != c.children().rend(); ++it)
        if (Control* h = hit_in(**it, local)) return h;
    if (c.mouse_filter != MouseFilter::IGNORE && c.rect.contains(local)) return &c;
    return nullptr;
}

Control* Tree::hit(glm::vec2 at) { return hit_in(*root_, at); }

bool Tree::over(const Control& c, glm::vec2 at) const {
    if (!c.rect.contains(at)) return false;
    // A row scrolled out of its list still has a rectangle there, so each clipping ancestor must
    // contain the point too.
    for (const Control* p = c.parent(); p; p = p->parent())
        if (p->clips_children() && !p->rect.contains(at)) return false;
    return true;
}

// Pointer routing ------------------------------------------------------------------------

bool Tree::deliver(Control* from, const Pointer& p, Control** taker) {
    for (Control* c = from; c; c = c->parent()) {
        if (c->mouse_filter == MouseFilter::IGNORE) continue;
        if (c->enabled() && c->pointer(p)) {
            if (taker) *taker = c;
            return true;
        }
        // A disabled or unwilling control that stops the pointer uses up the event without
        // becoming the taker, so nothing behind it reacts and no press is captured.
        if (c->mouse_filter == MouseFilter::STOP) return true;
    }
    return false;
}

namespace {

// The shown control of that name drawn last, so on top; none when no such control is shown.
Control* topmost_named(Control& c, const std::string& name) {
    if (!c.visible()) return nullptr;
    for (auto it = c.children().rbegin(); it != c.children().rend(); ++it)
        if (Control* found = topmost_named(**it, name)) return found;
    return c.name == name ? &c : nullptr;
}

}  // namespace

// A screen rebuilt under a finger replaces the pressed button with its copy; the press ends on
// that copy when the finger lifts over it, so a reply that lands mid-tap does not eat the tap.
// A finger lifted where it went down ends the press on the copy wherever the rebuilt screen put
// it (a line above it grew): the player aimed at that button, and nothing under the finger moved.
bool Tree::release_on_replacement(Pointer p) {
    capture_pointer_ = -1;
    // Taking the name out empties it, so one lost press is answered once at most.
    const std::string name = std::exchange(forgotten_press_, std::string());
    if (name.empty()) return false;
    Control* c = hit(p.at);
    while (c && c->name != name) c = c->parent();
    if (!c && glm::length(p.at - press_at_) <= DRAG_SLOP) {
        c = topmost_named(*root_, name);
        if (c) p.at = c->rect.centre();
    }
    // Still claimed when no copy can take it, because the press began on the interface.
    if (!c || !c->enabled()) return true;
    // The copy has not seen the press, so it gets a DOWN before the UP; if it declines the first,
    // the second is not sent.
    Pointer down = p;
    down.phase = Pointer::Phase::DOWN;
    if (!c->pointer(down)) return true;
    p.phase = Pointer::Phase::UP;
    c->pointer(p);
    mark_redraw();
    return true;
}

bool Tree::handle_pointer(const AppEvent& e) {
    // A screen rebuilt since the last frame has no places yet; a touch must find it where it will be drawn.
    if (layout_dirty_) layout();
    Pointer p;
    p.at = {e.x / scale_, e.y / scale_};
    p.id = e.pointer;
    if (e.pointer == 0) track_mouse(p.at, e.type == AppEvent::Type::POINTER_MOVE);
    switch (e.type) {
        case AppEvent::Type::POINTER_DOWN: return pointer_down(p, e.pointer);
        case AppEvent::Type::POINTER_MOVE: return pointer_move(p, e.pointer);
        case AppEvent::Type::POINTER_UP: {
            if (!capture_ && e.pointer == capture_pointer_) return release_on_replacement(p);
            if (!capture_ || e.pointer != capture_pointer_) return false;
            p.phase = Pointer::Phase::UP;
            // The capture is cleared before the control hears of the release, so a handler that
            // removes the control does not leave a press to be replayed on its copy.
            Control* c = capture_;
            capture_ = nullptr;
            capture_pointer_ = -1;
            mark_redraw();
            c->pointer(p);
            return true;
        }
        case AppEvent::Type::WHEEL: {
            p.phase = Pointer::Phase::WHEEL;
            p.wheel = e.wheel;
            // The wheel goes outwards from the innermost control that takes drags; one that
            // returns false leaves it to the next around it.
            for (Control* c = hit(p.at); c; c = c->parent())
                if (c->takes_drags() && c->pointer(p)) return true;
            return false;
        }
        default: return false;
    }
}

void Tree::track_mouse(glm::vec2 at, bool moved) {
    mouse_at_ = at;
    // While a control is pressed the hover stays put, so dragging across others does not light
    // them up.
    Control* now = capture_ ? hover_ : hit(at);
    if (now != hover_) {
        hover_ = now;
        hover_seconds_ = 0.0;
        tooltip_shown_ = false;
        mark_redraw();
    } else if (tooltip_shown_ && moved) {
        mark_redraw();  // the tooltip follows the pointer
    }
}

bool Tree::pointer_down(Pointer p, int pointer) {
    keyboard_active_ = false;
    if (capture_) return true;  // a second finger while one presses: the first keeps it
    forgotten_press_.clear();
    Control* h = hit(p.at);
    // The focus moves before the press is delivered, so a field handles the press already focused.
    // A press elsewhere takes the focus only from controls that gain it by clicking.
    if (h && h->click_focus && h->enabled()) focus(h);
    else if (focus_ && focus_->click_focus) focus(nullptr);
    p.phase = Pointer::Phase::DOWN;
    Control* taker = nullptr;
    const bool taken = deliver(h, p, &taker);
    if (taker) {
        capture_ = taker;
        capture_pointer_ = pointer;
        press_at_ = p.at;
        tooltip_shown_ = false;
        mark_redraw();
    }
    return taken;
}

bool Tree::pointer_move(Pointer p, int pointer) {
    if (!capture_ || pointer != capture_pointer_) return false;
    p.phase = Pointer::Phase::MOVE;
    if (!capture_->takes_drags() && glm::length(p.at - press_at_) > DRAG_SLOP) {
        // A press that turns into a drag belongs to the scroll list around it.
        for (Control* a = capture_->parent(); a; a = a->parent()) {
            // The nearest ancestor that takes drags gets the press. Without one, the pressed
            // control keeps it.
            if (!a->takes_drags()) continue;
            Pointer cancel = p;
            cancel.phase = Pointer::Phase::CANCEL;
            // Tells the pressed control to let go, since it will not receive the UP.
            capture_->pointer(cancel);
            capture_ = a;
            Pointer down = p;
            down.phase = Pointer::Phase::DOWN;
            // The list is pressed where the finger first went down, and the MOVE below brings it
            // to the present point. Pressed at 100 and now at 120, it sees all 20 units of the
            // drag.
            down.at = press_at_;
            a->pointer(down);
            mark_redraw();
            break;
        }
    }
    capture_->pointer(p);
    return true;
}

// Keyboard focus ---------------------------------------------------------------------------

void Tree::collect_focusable(Control& c, std::vector<Control*>& out) {
    if (!c.visible()) return;
    if (c.focusable && c.enabled()) out.push_back(&c);
    for (auto& child : c.children()) collect_focusable(*child, out);
}

namespace {

// The last shown trap in drawing order is the one on top.
Control* topmost_trap(Control& c) {
    if (!c.visible()) return nullptr;
    Control* found = c.traps_focus ? &c : nullptr;
    for (auto& child : c.children())
        if (Control* inner = topmost_trap(*child)) found = inner;
    return found;
}

}  // namespace

Control& Tree::focus_scope() {
    Control* trap = topmost_trap(*root_);
    return trap ? *trap : *root_;
}

void Tree::move_focus(Control& scope, int step) {
    std::vector<Control*> all;
    collect_focusable(scope, all);
    if (all.empty()) return;
    auto it = std::find(all.begin(), all.end(), focus_);
    const int n = int(all.size());
    // Without a focus in the scope, a forward step starts at -1 and reaches the first control; a
    // backward step starts at 0 and wraps to the last, as (-1 % 4 + 4) % 4 is 3 for four controls.
    const int at = it == all.end() ? (step > 0 ? -1 : 0) : int(it - all.begin());
    focus(all[std::size_t(((at + step) % n + n) % n)]);
}

// Needs a focused control, which handle_key() checks before calling it.
bool Tree::move_focus_toward(Control& scope, glm::vec2 direction) {
    std::vector<Control*> all;
    collect_focusable(scope, all);
    const glm::vec2 from = focus_->rect.centre();
    Control* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    const Rect& at = focus_->rect;
    const bool sideways = direction.y == 0.0f;
    for (Control* c : all) {
        if (c == focus_) continue;
        const glm::vec2 d = c->rect.centre() - from;
        const float along = glm::dot(d, direction);
        // Leaves out controls behind the focused one or level with it in that direction.
        if (along <= 1.0f) continue;
        // Left and Right stay within the row: a control below and to the side is Down's to reach.
        if (sideways && (c->rect.bottom() <= at.y || c->rect.y >= at.bottom())) continue;
        const float across = std::abs(glm::dot(d, glm::vec2(direction.y, -direction.x)));
        // Distance to the side counts double. Going down, a control 100 below scores 100, while
        // one 60 below and 30 aside scores 120 and loses. Equal scores keep the earlier control.
        const float score = along + 2.0f * across;
        if (score < best_score) {
            best_score = score;
            best = c;
        }
    }
    if (best) focus(best);
    return best != nullptr;
}

bool Tree::handle_key(const AppEvent& e) {
    // Read by the next layout to decide whether a new screen takes the focus; a pointer press
    // turns it off again.
    keyboard_active_ = true;
    Control& scope = focus_scope();
    // A focus that is hidden, disabled or outside the topmost trap is dropped before the key is
    // used, so keys cannot reach a control behind a dialog.
    if (focus_ && !(focus_->visible_in_tree() && focus_->enabled() && scope.is_ancestor_of(focus_))) focus(nullptr);
    // The focused control comes first. A text field thus keeps the arrows for its caret and lets
    // Tab through by returning false.
    if (focus_ && focus_->key(e)) return true;
    if (e.key == Key::TAB) {
        move_focus(scope, e.shift ? -1 : 1);
        return true;
    }
    // Arrows do nothing here until something has the focus; Tab is what gives it.
    if (!focus_) return false;
    // An arrow with nowhere to go is the game's (the run's one button keeps no steering key).
    switch (e.key) {
        case Key::LEFT: return move_focus_toward(scope, {-1.0f, 0.0f});
        case Key::RIGHT: return move_focus_toward(scope, {1.0f, 0.0f});
        case Key::UP: return move_focus_toward(scope, {0.0f, -1.0f});
        case Key::DOWN: return move_focus_toward(scope, {0.0f, 1.0f});
        default: return false;
    }
}

bool Tree::handle(const AppEvent& e) {
    switch (e.type) {
        case AppEvent::Type::POINTER_DOWN:
        case AppEvent::Type::POINTER_MOVE:
        case AppEvent::Type::POINTER_UP:
        case AppEvent::Type::WHEEL: return handle_pointer(e);
        case AppEvent::Type::KEY_DOWN: return handle_key(e);
        // Key releases are claimed only while a control focused by clicking, such as a text field,
        // has the keyboard.
        case AppEvent::Type::KEY_UP: return focus_ != nullptr && focus_->click_focus;
        case AppEvent::Type::TEXT_INPUT:
        case AppEvent::Type::TEXT_EDITING:
            if (!focus_ || !focus_->click_focus) return false;
            focus_->text(e);
            return true;
        default: return false;
    }
}

}  // namespace solvane::ui

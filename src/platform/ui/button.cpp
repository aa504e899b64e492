/*
 * Runs a push button whose state is worked out afresh from the disabled flag and the tree's
 * pressed, hovered and focused controls, and then picks the box style and text colour. A pointer
 * going down arms the button, moving updates that, and a release over it calls press(), as do
 * Enter and Space. Sizes and text position use the margins of the first style, so they stay put
 * when the state changes.
 */
#include "platform/ui/button.h"

#include <algorithm>

#include "platform/ui/tree.h"

namespace solvane::ui {

Button::Button(std::string_view text, std::shared_ptr<Font> font, float size) {
    focusable = true;
    block_.set(text, font, size);
    for (BoxStyle& s : styles) s.content = {8, 6, 8, 6};
    styles[int(ButtonState::FOCUS)].border = {2, 2, 2, 2};
}

void Button::set_text(std::string_view text) {
    // Setting the same text again costs no new layout.
    if (text == block_.text()) return;
    block_.set(text, block_.font(), block_.size());
    invalidate();
}

void Button::set_font(std::shared_ptr<Font> font, float size) {
    block_.set(block_.text(), font, size);
    invalidate();
}

// The order decides: disabled beats pressed, pressed beats hovered, hovered beats focused. A held
// button whose pointer has slid off is no longer armed and falls through to the later tests.
// Without a tree only DISABLED or NORMAL can result.
ButtonState Button::state() const {
    if (disabled) return ButtonState::DISABLED;
    const Tree* t = tree();
    if (t && t->pressed() == this && armed_) return ButtonState::PRESSED;
    if (t && t->hovered() == this) return ButtonState::HOVER;
    if (t && t->focused() == this) return ButtonState::FOCUS;
    return ButtonState::NORMAL;
}

Color Button::text_color() const { return text_colors[std::size_t(state())].value_or(theme().text); }

float Button::min_width() {
    const BoxStyle& s = styles[0];
    const float least = tree() ? tree()->least_target : 0.0f;
    // The largest demand wins: text 20 wide with margins of 8 and 8 needs 36, but a least target
    // of 44 makes it 44.
    return std::max({block_.width() + s.content.left + s.content.right, min_size.x, least});
}

float Button::min_height(float) {
    const BoxStyle& s = styles[0];
    const float least = tree() ? tree()->least_target : 0.0f;
    return std::max({block_.height(0.0f, false) + s.content.top + s.content.bottom, min_size.y, least});
}

void Button::draw(Painter& painter) {
    const ButtonState shown = state();
    // Asked separately because state() reports hover or pressed ahead of focus, and the ring is
    // drawn over those looks too.
    const bool focused = tree() && tree()->focused() == this;
    // The focused look is the normal one with the focus ring over it.
    const BoxStyle& base = styles[std::size_t(shown == ButtonState::FOCUS ? ButtonState::NORMAL : shown)];
    base.draw(painter, rect);
    if (focused && !disabled) {
        BoxStyle ring = styles[std::size_t(ButtonState::FOCUS)];
        // The ring lies 3 units outside the button, so its corners are at least 2 rounder than the
        // base: a base radius of 6 and a ring radius of 0 give 8.
        ring.radius = std::max(ring.radius, base.radius + 2.0f);
        if (ring.border_color.a == 0.0f) ring.border_color = theme().focus.with_alpha(0.9f);
        ring.draw(painter, {rect.x - 3.0f, rect.y - 3.0f, rect.w + 6.0f, rect.h + 6.0f});
    }
    TextLook look;
    look.fill = text_color();
    look.align = TextAlign::CENTER;
    look.wrap = false;
    const BoxStyle& s = styles[0];
    block_.draw(painter, s.content.shrink(rect), look);
}

bool Button::pointer(const Pointer& p) {
    switch (p.phase) {
        case Pointer::Phase::DOWN: armed_ = true; return true;
        case Pointer::Phase::MOVE: {
            const bool over = tree() && tree()->over(*this, p.at);
            if (over != armed_) {
                armed_ = over;
                redraw();
            }
            return true;
        }
        case Pointer::Phase::UP: {
            // The decision is taken before armed_ is cleared, and press() comes last because its
            // action may free this button; no member may be touched after it.
            const bool fire = armed_ && tree() && tree()->over(*this, p.at);
            armed_ = false;
            redraw();
            if (fire) press();
            return true;
        }
        case Pointer::Phase::CANCEL: armed_ = false; redraw(); return true;
        case Pointer::Phase::WHEEL: return false;
    }
    return false;
}

bool Button::key(const AppEvent& e) {
    if (e.type != AppEvent::Type::KEY_DOWN || (e.key != Key::ENTER && e.key != Key::SPACE)) return false;
    // A repeat is taken but does not press, so holding the key acts once.
    if (!e.repeat) press();
    return true;
}

void Button::press() {
    if (disabled || !on_press) return;
    // The action may rebuild the screen and free this button: keep the callback alive.
    auto action = on_press;
    action();
}

}  // namespace solvane::ui

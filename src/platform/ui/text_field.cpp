/*
 * Edits a UTF-8 string through two byte offsets, the caret and the anchor, whose span is the
 * selection. Typing, pasting and deleting change the string and then run changed(), which rebuilds
 * the shown text, informs the host and calls the listener. An IME composition stays outside the
 * string and is only spliced into the shown text at the caret until it is committed. Shown and
 * stored offsets therefore differ in secret mode or while composing, and shown_byte() translates
 * between them.
 */
#include "platform/ui/text_field.h"

#include <algorithm>

#include "platform/ui/tree.h"

namespace solvane::ui {
namespace {
// This character takes three bytes in UTF-8, and shown_byte() multiplies by that 3; the two must
// change together.
constexpr const char* SECRET_DOT = "\u2022";
constexpr float CARET_WIDTH = 2.0f;
}  // namespace

std::size_t code_points(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        next_code_point(s, i);
        ++n;
    }
    return n;
}

std::string_view first_code_points(std::string_view s, std::size_t limit) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < limit && i < s.size(); ++n) next_code_point(s, i);
    return s.substr(0, i);
}

TextField::TextField(std::shared_ptr<Font> font, float size) {
    focusable = true;
    click_focus = true;
    shown_.set("", font, size);
}

// Each custom style covers only its own state: a field given `style` but no `focus_style` is drawn
// with the theme's box while focused.
BoxStyle TextField::box_style(bool focused) const {
    if (focused && focus_style) return *focus_style;
    if (!focused && style) return *style;
    BoxStyle s;
    s.fill = theme().panel;
    s.border_color = focused ? theme().accent : theme().edge;
    s.border = focused ? Insets{2, 2, 2, 2} : Insets{1, 1, 1, 1};
    s.radius = 10.0f;
    s.content = {12, 8, 12, 8};
    return s;
}

// Bytes of the form 10xxxxxx continue a character, so the step back passes over them. In "aé"
// (three bytes) it goes from 3 over 2 to 1.
std::size_t TextField::previous_boundary(std::size_t b) const {
    if (b == 0) return 0;
    --b;
    while (b > 0 && (static_cast<unsigned char>(text_[b]) & 0xc0) == 0x80) --b;
    return b;
}

std::size_t TextField::next_boundary(std::size_t b) const {
    if (b >= text_.size()) return text_.size();
    std::size_t i = b;
    next_code_point(text_, i);
    return i;
}

// The listener comes last, so it meets a field whose shown text is already up to date.
void TextField::changed() {
    show();
    invalidate();
    tell_host();
    if (on_changed) on_changed(text_);
}

// Sets the text without calling on_changed, which reports only edits made through changed().
void TextField::set_text(std::string_view text) {
    text_ = std::string(max_length ? first_code_points(text, max_length) : text);
    caret_ = anchor_ = text_.size();
    composition_.clear();
    show();
    invalidate();
}

void TextField::select_all() {
    anchor_ = 0;
    caret_ = text_.size();
    redraw();
}

// With nothing selected the range is empty and nothing is removed, so insert() can call this
// unconditionally. The caller refreshes the shown text.
void TextField::erase_selection() {
    const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

void TextField::insert(std::string_view typed) {
    erase_selection();
    std::string clean;
    for (char c : typed)
        if (c != '\n' && c != '\r' && c != '\t') clean.push_back(c);
    std::string_view fits = clean;
    if (max_length) {
        // Counted after the selection is gone, so the replaced characters free their places. With
        // a limit of 5, typing "abc" over two letters of "hello" leaves 3, and "ab" fits.
        const std::size_t have = code_points(text_);
        // The comparison keeps the unsigned subtraction from wrapping when the text is already
        // longer than a limit lowered later.
        fits = first_code_points(fits, have >= max_length ? 0 : max_length - have);
    }
    text_.insert(caret_, fits);
    caret_ += fits.size();
    anchor_ = caret_;
    changed();
}

void TextField::show() {
    std::string shown;
    auto put = [&](std::string_view part) {
        if (!secret) shown.append(part);
        else
            for (std::size_t n = code_points(part); n > 0; --n) shown.append(SECRET_DOT);
    };
    put(std::string_view(text_).substr(0, caret_));
    shown.append(composition_);
    put(std::string_view(text_).substr(caret_));
    if (shown.empty() && !placeholder.empty() && !(tree() && tree()->focused() == this)) shown = placeholder;
    shown_.set(shown, shown_.font(), shown_.size());
}

std::size_t TextField::shown_byte(std::size_t byte) const {
    // In secret mode byte 4 of "aéb" follows three code points, so it lies at shown byte 9.
    const std::size_t before = secret ? code_points(std::string_view(text_).substr(0, byte)) * 3 : byte;
    // The caret itself maps to the start of the composition; only bytes beyond it are moved along
    // by the composition's length.
    return byte > caret_ ? before + composition_.size() : before;
}

// The width does not follow the text, which scrolls inside the box instead.
float TextField::min_width() {
    const Insets content = box_style(false).content;
    return std::max(min_size.x, content.left + content.right + 40.0f);
}

float TextField::min_height(float) {
    const Insets content = box_style(false).content;
    const float least = tree() ? tree()->least_target : 0.0f;
    return std::max({min_size.y, least, shown_.line_height() + content.top + content.bottom});
}

void TextField::draw(Painter& painter) {
    show();  // the placeholder and `secret` may have changed since the last edit
    const bool focused = tree() && tree()->focused() == this;
    box_style(focused).draw(painter, rect);
    // The insets come from the unfocused box in both states, so the text does not shift when the
    // focus changes.
    const Rect inner = box_style(false).content.shrink(rect);
    const bool showing_placeholder = text_.empty() && composition_.empty();
    const float caret_x = shown_.x_of_byte(shown_byte(caret_));
    // Keep the caret in view.
    const float caret_end = composition_.empty() ? caret_x : shown_.x_of_byte(shown_byte(caret_) + composition_.size());
    if (caret_end - scroll_ > inner.w - CARET_WIDTH) scroll_ = caret_end - inner.w + CARET_WIDTH;
    // Tested after the caret's end, so when a composition is wider than the box its start stays in
    // view.
    if (caret_x - scroll_ < 0.0f) scroll_ = caret_x;
    // Closes the gap at the right after a deletion. A text 60 wide in a box of 100 gives 60 - 100
    // + 2, which is raised to 0.
    if (shown_.width() - scroll_ < inner.w) scroll_ = std::max(0.0f, shown_.width() - inner.w + CARET_WIDTH);
    painter.list().push_clip(painter.pixels(inner));
    const float lh = shown_.line_height();
    const float top = inner.y + (inner.h - lh) * 0.5f;
    // Painted before the text, so the letters stay on top of the selection.
    if (focused && has_selection()) {
        const float a = shown_.x_of_byte(shown_byte(std::min(anchor_, caret_)));
        const float b = shown_.x_of_byte(shown_byte(std::max(anchor_, caret_)));
        painter.rect({inner.x + a - scroll_, top, b - a, lh}, selection_color.value_or(theme().edge));
    }
    TextLook look;
    look.fill = showing_placeholder && !focused ? placeholder_color.value_or(theme().hint) : text_color.value_or(theme().text);
    look.wrap = false;
    if (!(showing_placeholder && focused)) shown_.draw(painter, inner, look, -scroll_);
    if (!composition_.empty()) {  // the composition is underlined where it stands
        painter.rect({inner.x + caret_x - scroll_, top + lh - 2.0f, caret_end - caret_x, 1.5f}, text_color.value_or(theme().text));
    }
    if (focused) {
        painter.rect({inner.x + caret_end - scroll_, top + 2.0f, CARET_WIDTH, lh - 4.0f}, box_style(true).border_color);
    }
    painter.list().pop_clip();
}

bool TextField::pointer(const Pointer& p) {
    if (p.phase != Pointer::Phase::DOWN && p.phase != Pointer::Phase::MOVE) return p.phase != Pointer::Phase::WHEEL;
    // Here shown offsets do not match stored ones, so a point cannot be turned into a caret
    // position: a press goes to the end and a drag changes nothing.
    if (!composition_.empty() || secret) {
        if (p.phase == Pointer::Phase::DOWN) caret_ = anchor_ = text_.size();
        redraw();
        return true;
    }
    const Rect inner = box_style(false).content.shrink(rect);
    // The shown text may be the placeholder, whose offsets mean nothing in text_; the limit brings
    // them back into range.
    const std::size_t at = std::min(shown_.byte_at(p.at.x - inner.x + scroll_), text_.size());
    caret_ = at;
    // A drag leaves the anchor where the press put it, and so selects.
    if (p.phase == Pointer::Phase::DOWN) anchor_ = at;
    redraw();
    tell_host();
    return true;
}

bool TextField::key(const AppEvent& e) {
    if (e.type != AppEvent::Type::KEY_DOWN) return false;
    if (!composition_.empty()) return true;  // the IME has the keys until it commits
    auto move = [&](std::size_t to) {
        caret_ = to;
        if (!e.shift) anchor_ = to;
        redraw();
        tell_host();
    };
    switch (e.key) {
        case Key::LEFT:
            // Without Shift, an arrow collapses a selection to its edge on that side instead of
            // stepping.
            move(has_selection() && !e.shift ? std::min(anchor_, caret_) : previous_boundary(caret_));
            return true;
        case Key::RIGHT:
            move(has_selection() && !e.shift ? std::max(anchor_, caret_) : next_boundary(caret_));
            return true;
        case Key::HOME: move(0); return true;
        case Key::END: move(text_.size()); return true;
        case Key::BACKSPACE:
            // Selects the one character before the caret, so that both cases go through
            // erase_selection().
            if (!has_selection()) anchor_ = previous_boundary(caret_);
            erase_selection();
            changed();
            return true;
        case Key::DELETE:
            if (!has_selection()) anchor_ = next_boundary(caret_);
            erase_selection();
            changed();
            return true;
        case Key::ENTER:
            if (on_submit) on_submit();
            return true;
        case Key::TAB: return false;  // moves the focus
        case Key::ESCAPE: return false;  // the screen's back
        default: break;
    }
    if (e.ctrl && tree() && tree()->host) {
        TextInputHost& host = *tree()->host;
        const std::size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
        switch (e.key) {
            case Key::A: select_all(); return true;
            case Key::C:
                if (!secret && has_selection()) host.set_clipboard(text_.substr(from, to - from));
                return true;
            case Key::X:
                if (!secret && has_selection()) {
                    host.set_clipboard(text_.substr(from, to - from));
                    erase_selection();
                    changed();
                }
                return true;
            // Pasting takes the same path as typing, so line breaks and tabs are dropped and the
            // limit holds.
            case Key::V: insert(host.clipboard()); return true;
            default: break;
        }
    }
    // Letters and the rest arrive as text input; the game must not read them as steering.
    return true;
}

void TextField::text(const AppEvent& e) {
    if (e.type == AppEvent::Type::TEXT_INPUT) {
        // Cleared first, because insert() rebuilds the shown text and would otherwise show the
        // composition beside its committed form.
        composition_.clear();
        insert(e.text);
    } else if (e.type == AppEvent::Type::TEXT_EDITING) {
        // Each editing event replaces the whole composition; text_ stays as it was and on_changed
        // is not called.
        composition_ = e.text;
        show();
        invalidate();
    }
}

// Losing the focus drops an uncommitted composition. The shown text is rebuilt either way, since
// the placeholder depends on the focus.
void TextField::focus_changed(bool focused) {
    if (!focused) composition_.clear();
    show();
    redraw();
    if (!tree() || !tree()->host) return;
    if (focused) tell_host();
    else tree()->host->stop_text_input();
}

// Only the focused field may speak to the host. The rectangle is converted from units to pixels by
// the tree's scale.
void TextField::tell_host() {
    if (!tree() || !tree()->host || tree()->focused() != this) return;
    const float s = tree()->scale();
    tree()->host->start_text_input({rect.x * s, rect.y * s, rect.w * s, rect.h * s});
}

}  // namespace solvane::ui

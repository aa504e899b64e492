/*
 * Shows a box with a label beside it and flips its flag. A pointer release over the control, Enter
 * and Space all end in toggle(). Measuring and drawing share the same gap and the same box size,
 * which follows the label's line height, so the room reserved for the text matches the room it is
 * drawn in.
 */
#include "platform/ui/check_box.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/ui/tree.h"

namespace solvane::ui {
namespace {
constexpr float GAP = 10.0f;
}

CheckBox::CheckBox(std::string_view text, std::shared_ptr<Font> font, float size) {
    focusable = true;
    block_.set(text, font, size);
}

// The callback runs last, when checked already holds the new value. Assigning checked directly
// changes it without a callback or a redraw.
void CheckBox::toggle() {
    if (disabled) return;
    checked = !checked;
    redraw();
    if (on_toggled) on_toggled(checked);
}

// The label asks for 120 units at most, because it can wrap: one 300 wide asks for 120, one 80
// wide for 80.
float CheckBox::min_width() { return std::max(min_size.x, box_size() + GAP + std::min(block_.width(), 120.0f)); }

float CheckBox::min_height(float width) {
    const float least = tree() ? tree()->least_target : 0.0f;
    // The text width is held at 1 or more, so a control narrower than its box and gap does not ask
    // for a negative one.
    return std::max({min_size.y, least, box_size(), block_.height(std::max(1.0f, width - box_size() - GAP), true)});
}

void CheckBox::draw(Painter& painter) {
    const float b = box_size();
    const Rect box{rect.x, rect.y + (rect.h - b) * 0.5f, b, b};
    BoxStyle s;
    const Theme& t = theme();
    s.fill = box_color.value_or(t.panel);
    s.border_color = tree() && tree()->focused() == this ? t.focus : edge_color.value_or(t.edge);
    s.border = {2, 2, 2, 2};
    s.radius = 7.0f;
    s.draw(painter, box);
    if (checked) {
        const glm::vec2 o(box.x, box.y);
        // The tick is laid out on a 24 by 24 grid and scaled to the box: at a size of 36, k is 1.5
        // and the strokes are 4.8 wide.
        const float k = b / 24.0f, w = 3.2f * k;
        // A tick of two strokes.
        auto stroke = [&](glm::vec2 a, glm::vec2 c) {
            // n is perpendicular to the stroke and half its width long, so adding and subtracting
            // it at both ends gives the four corners. The ends must differ, or normalize would
            // divide by zero.
            const glm::vec2 d = glm::normalize(c - a), n(-d.y * w * 0.5f, d.x * w * 0.5f);
            painter.polygon({a + n, c + n, c - n, a - n}, tick_color.value_or(t.accent));
        };
        stroke(o + glm::vec2(6, 12.5f) * k, o + glm::vec2(10.5f, 17) * k);
        stroke(o + glm::vec2(10.5f, 17) * k, o + glm::vec2(18.5f, 7.5f) * k);
    }
    TextLook look;
    const Color text = text_color.value_or(t.text);
    look.fill = disabled ? text.with_alpha(0.5f) : text;
    block_.draw(painter, {rect.x + b + GAP, rect.y, std::max(1.0f, rect.w - b - GAP), rect.h}, look);
}

bool CheckBox::pointer(const Pointer& p) {
    // Only the release counts, so a cancelled touch changes nothing. The wheel is reported as not
    // handled.
    if (p.phase == Pointer::Phase::UP && tree() && tree()->over(*this, p.at)) toggle();
    return p.phase != Pointer::Phase::WHEEL;
}

bool CheckBox::key(const AppEvent& e) {
    if (e.type != AppEvent::Type::KEY_DOWN || (e.key != Key::ENTER && e.key != Key::SPACE)) return false;
    if (!e.repeat) toggle();
    return true;
}

}  // namespace solvane::ui

/*
 * Maps a value between minimum and maximum to a position along a track and back. Pointer and arrow
 * input both end in set_value, which snaps, stores, redraws and notifies; draw derives the fill
 * and the grabber from the stored value. Drawing and pointer input use the same inset of
 * GRABBER_RADIUS and must change together, or the grabber would drift from the pointer.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/tree.h"

namespace solvane::ui {
namespace {
constexpr float GRABBER_RADIUS = 11.0f;
constexpr float TRACK_HEIGHT = 8.0f;
}  // namespace

Slider::Slider() { focusable = true; }

void Slider::set_value(float v, bool notify) {
    v = std::clamp(v, minimum, maximum);
    // The second clamp matters when the range is no whole number of steps: from 0 to 1 by 0.6, 1
    // rounds to two steps, 1.2, and is brought back to 1.
    if (step > 0.0f) v = std::clamp(minimum + std::round((v - minimum) / step) * step, minimum, maximum);
    if (v == value_) return;
    value_ = v;
    redraw();
    if (notify && on_changed) on_changed(value_);
}

float Slider::min_width() { return std::max(min_size.x, 120.0f); }

float Slider::min_height(float) { return std::max(min_size.y, GRABBER_RADIUS * 2.0f + 4.0f); }

void Slider::draw(Painter& painter) {
    const float span = maximum > minimum ? (value_ - minimum) / (maximum - minimum) : 0.0f;
    const float left = rect.x + GRABBER_RADIUS, width = rect.w - 2.0f * GRABBER_RADIUS;
    const float mid = rect.y + rect.h * 0.5f;
    const Theme& t = theme();
    BoxStyle plain_track;
    plain_track.fill = t.panel;
    plain_track.border_color = t.edge;
    plain_track.border = {1, 1, 1, 1};
    plain_track.radius = TRACK_HEIGHT * 0.5f;
    BoxStyle plain_fill;
    plain_fill.fill = t.accent;
    plain_fill.radius = TRACK_HEIGHT * 0.5f;
    track.value_or(plain_track).draw(painter, {left, mid - TRACK_HEIGHT * 0.5f, width, TRACK_HEIGHT});
    fill.value_or(plain_fill).draw(painter, {left, mid - TRACK_HEIGHT * 0.5f, width * span, TRACK_HEIGHT});
    const glm::vec2 at(left + width * span, mid);
    if (tree() && tree()->focused() == this) painter.disc(at, GRABBER_RADIUS + 3.0f, t.focus.with_alpha(0.45f));
    painter.disc(at, GRABBER_RADIUS, grabber.value_or(t.text));
}

bool Slider::pointer(const Pointer& p) {
    // UP and CANCEL are taken with the value left as it is, while WHEEL is declined.
    if (p.phase != Pointer::Phase::DOWN && p.phase != Pointer::Phase::MOVE) return p.phase != Pointer::Phase::WHEEL;
    // At least 1, so that a very narrow slider does not divide by zero. With a rectangle 222 wide
    // the track is 200, and a press 61 units in gives 50 / 200, a quarter of the range.
    const float width = std::max(1.0f, rect.w - 2.0f * GRABBER_RADIUS);
    set_value(minimum + (maximum - minimum) * (p.at.x - rect.x - GRABBER_RADIUS) / width);
    return true;
}

bool Slider::key(const AppEvent& e) {
    if (e.type != AppEvent::Type::KEY_DOWN) return false;
    const float by = step > 0.0f ? step : (maximum - minimum) / 20.0f;
    if (e.key == Key::LEFT) set_value(value_ - by);
    else if (e.key == Key::RIGHT) set_value(value_ + by);
    else return false;
    return true;
}

}  // namespace solvane::ui

/*
 * Keeps a scroll offset between 0 and max_scroll_ and moves the content by it. Pointer input and
 * advance change the offset through set_scroll, which stores it under the key and asks for a new
 * layout; place_children then measures the range and puts the content in place. A release with
 * enough speed wakes the list in the tree, so that advance carries the movement on.
 */
#include "platform/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/tree.h"

namespace solvane::ui {

ScrollList::ScrollList(std::string key) : key(std::move(key)) {}

void ScrollList::set_scroll(float units) {
    const float s = std::clamp(units, 0.0f, max_scroll_);
    if (s == scroll_) return;
    scroll_ = s;
    if (!key.empty() && tree()) tree()->scroll_memory[key] = scroll_;
    invalidate();
}

float ScrollList::min_width() {
    Control* c = content();
    return std::max(min_size.x, c ? c->min_width() : 0.0f);
}

float ScrollList::min_height(float) { return min_size.y; }

void ScrollList::place_children() {
    Control* c = content();
    if (!c) return;
    // Content shorter than the list is stretched to it, so the range does not go negative: 500 in
    // a list of 300 gives 200, 100 gives 0.
    const float h = std::max(rect.h, c->min_height(rect.w));
    const bool range_changed = !ranged_ || h - rect.h != max_scroll_;
    max_scroll_ = h - rect.h;
    ranged_ = true;
    // The kept position is read here, once, because only a measured range can clamp it; through
    // set_scroll before the first layout it would become 0.
    if (!restored_ && !key.empty() && tree()) {
        restored_ = true;
        const auto kept = tree()->scroll_memory.find(key);
        if (kept != tree()->scroll_memory.end()) scroll_ = kept->second;
    }
    scroll_ = std::clamp(scroll_, 0.0f, max_scroll_);
    place(*c, {rect.x, rect.y - scroll_, rect.w, h});
    if (range_changed && on_range_changed) on_range_changed(max_scroll_);
}

bool ScrollList::pointer(const Pointer& p) {
    switch (p.phase) {
        case Pointer::Phase::DOWN:
            velocity_ = 0.0f;
            last_y_ = p.at.y;
            return true;
        case Pointer::Phase::MOVE: {
            // A move up by 10 units from rest gives dy = -10, scrolls 10 further and leaves a
            // velocity of 300.
            const float dy = p.at.y - last_y_;
            last_y_ = p.at.y;
            // Moves arrive about once a frame: the speed of the last few, in units a second.
            velocity_ = velocity_ * 0.5f + (-dy * 60.0f) * 0.5f;
            set_scroll(scroll_ - dy);
            return true;
        }
        case Pointer::Phase::UP:
            if (std::abs(velocity_) > 20.0f && tree()) tree()->wake(this);
            return true;
        case Pointer::Phase::CANCEL: velocity_ = 0.0f; return true;
        case Pointer::Phase::WHEEL:
            if (max_scroll_ <= 0.0f) return false;
            set_scroll(scroll_ - p.wheel * WHEEL_STEP);
            return true;
    }
    return false;
}

bool ScrollList::advance(double seconds) {
    if (tree() && tree()->pressed() == this) return false;
    set_scroll(scroll_ + velocity_ * float(seconds));
    velocity_ *= std::exp(-FRICTION * float(seconds));
    if (scroll_ <= 0.0f || scroll_ >= max_scroll_) velocity_ = 0.0f;
    return std::abs(velocity_) > 5.0f;
}

}  // namespace solvane::ui

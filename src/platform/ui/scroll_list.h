// A vertical list that scrolls its content (its first child) inside its own rectangle: dragged
// with inertia, by the mouse wheel or the focus moving onto a row out of view. Content outside
// is clipped. With a key, the position is kept by the tree when the screen is built again.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/control.h"

namespace solvane::ui {

class ScrollList : public Control {
public:
    static constexpr float WHEEL_STEP = 48.0f;
    static constexpr float FRICTION = 4.0f;  // per second: how fast a flung list slows

    explicit ScrollList(std::string key = "");

    const std::string key;
    float scroll() const { return scroll_; }
    float max_scroll() const { return max_scroll_; }
    void set_scroll(float units);
    // After a layout that changed max_scroll (and after the first one), with the new range.
    // Meant for looks only (opacity, colours): a change of layout made here waits a frame.
    std::function<void(float)> on_range_changed;
    Control* content() const { return children().empty() ? nullptr : children().front().get(); }

    float min_width() override;
    float min_height(float width) override;
    void place_children() override;
    bool clips_children() const override { return true; }
    bool takes_drags() const override { return true; }
    bool pointer(const Pointer& p) override;
    bool advance(double seconds) override;

private:
    float scroll_ = 0.0f, max_scroll_ = 0.0f, velocity_ = 0.0f, last_y_ = 0.0f;
    bool restored_ = false;
    bool ranged_ = false;  // max_scroll_ has been measured once
};

}  // namespace solvane::ui

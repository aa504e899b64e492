// A horizontal slider: dragged, tapped, or moved a step with the arrows while focused.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"

namespace solvane::ui {

class Slider : public Control {
public:
    Slider();

    float minimum = 0.0f, maximum = 1.0f, step = 0.05f;
    // Unset, the track is a panel with an edge, filled in the accent, the grabber in the text colour.
    std::optional<BoxStyle> track, fill;
    std::optional<Color> grabber;
    std::function<void(float)> on_changed;

    float value() const { return value_; }
    // Clamped and snapped to the step; tells on_changed when it moves, unless told not to.
    void set_value(float v, bool notify = true);

    float min_width() override;
    float min_height(float width) override;
    void draw(Painter& painter) override;
    bool pointer(const Pointer& p) override;
    bool key(const AppEvent& e) override;

private:
    float value_ = 0.0f;
};

}  // namespace solvane::ui

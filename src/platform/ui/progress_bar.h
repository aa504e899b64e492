// A bar that fills from the left in proportion to its value.
#pragma once

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"

namespace solvane::ui {

class ProgressBar : public Control {
public:
    ProgressBar() { mouse_filter = MouseFilter::IGNORE; }
    float maximum = 100.0f;
    BoxStyle track, fill;

    float value() const { return value_; }
    void set_value(float v);

    void draw(Painter& painter) override;

private:
    float value_ = 0.0f;
};

}  // namespace solvane::ui

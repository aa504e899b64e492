// Free 2D drawing: a control that paints itself with a function of its rectangle.
#pragma once

#include <functional>

#include "platform/ui/control.h"

namespace solvane::ui {

class Drawing : public Control {
public:
    explicit Drawing(std::function<void(Painter&, const Rect&)> paint) : paint(std::move(paint)) {
        mouse_filter = MouseFilter::IGNORE;
    }
    std::function<void(Painter&, const Rect&)> paint;

    void draw(Painter& painter) override {
        if (paint) paint(painter, rect);
    }
};

}  // namespace solvane::ui

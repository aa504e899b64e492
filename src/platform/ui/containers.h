// Containers that place their children themselves: columns and rows with spacing (spare room
// shared among the expanding children by their stretch ratios) and panels, a styled box around
// its content.
#pragma once

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"

namespace solvane::ui {

class Column : public Control {
public:
    explicit Column(float separation = 4.0f) : separation(separation) { mouse_filter = MouseFilter::IGNORE; }
    float separation;

    float min_width() override;
    float min_height(float width) override;
    void place_children() override;

private:
    float child_width(Control& c, float width);
};

class Row : public Control {
public:
    explicit Row(float separation = 4.0f) : separation(separation) { mouse_filter = MouseFilter::IGNORE; }
    float separation;

    float min_width() override;
    float min_height(float width) override;
    void place_children() override;

private:
    // The width each visible child gets out of `width`, in order.
    void share(float width);
    std::vector<float> widths_;
    std::vector<char> sharing_;
};

class Panel : public Control {
public:
    Panel() = default;
    explicit Panel(const BoxStyle& style) : style(style) {}
    BoxStyle style;

    float min_width() override;
    float min_height(float width) override;
    void place_children() override;
    void draw(Painter& painter) override { style.draw(painter, rect); }
};

// Where a child of the given minimum size sits along one axis of a span.
void align_in(Align align, float start, float span, float need, float& at, float& size);

}  // namespace solvane::ui

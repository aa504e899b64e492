// Where the menus go on a screen wider than tall: into a column at the right, so the hero and
// the road stay in view at the left. An upright screen keeps the overlay exactly as its
// anchors place it.
#pragma once

#include <vector>

#include "platform/ui/containers.h"
#include "platform/ui/control.h"

namespace solvane {

// Whether the interface's rectangle is laid out wide.
bool is_wide(const ui::Rect& area);
// The side column's rectangle within a wide area (the whole area's width when not wide).
ui::Rect side_column(const ui::Rect& area);

// The overlay's frame. In a wide area the children it was told about go into the side column;
// everything else (the shade, the confetti, the shop's corner labels) keeps its anchors.
class WideFrame : public ui::Control {
public:
    enum class Place {
        BOTTOM,  // at its bottom offset above the column's foot, growing upward
        TOP,     // at its top offset below the column's head, growing downward
    };
    WideFrame() { mouse_filter = ui::MouseFilter::IGNORE; }

    void in_column(ui::Control* child, Place place) { placed_.push_back({child, place}); }
    void out_of_column(const ui::Control* child);
    // The column's rectangle in the last layout; none when the layout was upright.
    const ui::Rect* column() const { return wide_ ? &column_ : nullptr; }

    void place_children() override;

private:
    struct Placed {
        ui::Control* child;
        Place place;
    };
    std::vector<Placed> placed_;
    bool wide_ = false;
    ui::Rect column_;
};

// A column of tiles that, on a wide screen, stands in two columns side by side (the first half
// of the tiles at the left), so a list made for an upright screen fits the lower height.
class TileColumns : public ui::Column {
public:
    explicit TileColumns(float separation) : ui::Column(separation) {}

    float min_height(float width) override;
    void place_children() override;

private:
    bool split() const;
    float half_width(float width) const { return (width - separation) * 0.5f; }
};

// Controls one above the other on an upright screen and side by side, in equal shares of the
// width, on a wide one: the buttons under a list give the list their height.
class RowWhenWide : public ui::Column {
public:
    explicit RowWhenWide(float separation) : ui::Column(separation) {}

    float min_height(float width) override;
    void place_children() override;

private:
    bool wide() const;
    int shown() const;
    float share(float width) const { return (width - separation * float(shown() - 1)) / float(shown()); }
};

}  // namespace solvane

/*
 * Arranges menus by one test, whether an area is wider than tall. When it is not, each container
 * leaves the work to its base class; when it is, the container computes its own rectangles and
 * skips hidden children. Measuring and placing must split the width by the same rule, or children
 * outgrow the height reserved for them.
 */
#include "presentation/hud/wide_layout.h"

#include <algorithm>

#include "platform/ui/tree.h"

namespace solvane {
namespace {

constexpr float COLUMN_SHARE = 0.42f;  // of the width: the rest shows the street
constexpr float NARROWEST_COLUMN = 380.0f, WIDEST_COLUMN = 600.0f;
constexpr float COLUMN_MARGIN = 17.0f;  // from the right edge, as the upright panel's sides

}  // namespace

bool is_wide(const ui::Rect& area) { return area.w > area.h; }

ui::Rect side_column(const ui::Rect& area) {
    if (!is_wide(area)) return area;
    // An area 1000 wide gives a column of 420. Below about 905 the lower bound takes over, above
    // about 1429 the upper.
    const float width = std::clamp(area.w * COLUMN_SHARE, NARROWEST_COLUMN, WIDEST_COLUMN);
    return {area.right() - COLUMN_MARGIN - width, area.y, width, area.h};
}

// The list keeps bare pointers that each wide layout follows, so a child must be taken out before
// it is destroyed.
void WideFrame::out_of_column(const ui::Control* child) {
    placed_.erase(std::remove_if(placed_.begin(), placed_.end(), [child](const Placed& p) { return p.child == child; }),
                  placed_.end());
}

void WideFrame::place_children() {
    wide_ = is_wide(rect);
    if (!wide_) {
        ui::Control::place_children();
        return;
    }
    column_ = side_column(rect);
    ui::Control::place_children();
    // Placed again in the column, with the vertical offsets the upright layout gives them.
    for (const Placed& p : placed_) {
        ui::Control& c = *p.child;
        if (!c.visible()) continue;
        const float need = c.min_height(column_.w);
        // In a column from 0 to 720 with a bottom offset of -20, a child 300 high starts at 400.
        // One 900 high would start at -200, so it is held at the head and runs past the foot.
        const float top = p.place == Place::TOP ? column_.y + c.offsets.top
                                                : std::max(column_.y, column_.bottom() + c.offsets.bottom - need);
        place(c, {column_.x, top, column_.w, need});
    }
}

bool TileColumns::split() const { return tree() && is_wide(tree()->safe()) && children().size() > 1; }

float TileColumns::min_height(float width) {
    if (!split()) return ui::Column::min_height(width);
    // Hidden tiles count too, so hiding one never moves another across. Five tiles split into
    // three and two.
    const std::size_t half = (children().size() + 1) / 2;
    float left = 0.0f, right = 0.0f;
    for (std::size_t i = 0; i < children().size(); ++i) {
        ui::Control& c = *children()[i];
        if (!c.visible()) continue;
        (i < half ? left : right) += c.min_height(half_width(width)) + separation;
    }
    // Each tile added a separation after itself, so the last one is taken off again.
    return std::max(std::max(left, right) - separation, min_size.y);
}

void TileColumns::place_children() {
    if (!split()) {
        ui::Column::place_children();
        return;
    }
    const std::size_t half = (children().size() + 1) / 2;
    const float w = half_width(rect.w);
    float y[2] = {rect.y, rect.y};
    for (std::size_t i = 0; i < children().size(); ++i) {
        ui::Control& c = *children()[i];
        if (!c.visible()) continue;
        const int side = i < half ? 0 : 1;
        const float h = c.min_height(w);
        place(c, {rect.x + float(side) * (w + separation), y[side], w, h});
        y[side] += h + separation;
    }
}

bool RowWhenWide::wide() const { return tree() && is_wide(tree()->safe()); }

int RowWhenWide::shown() const {
    return int(std::count_if(children().begin(), children().end(), [](const auto& c) { return c->visible(); }));
}

float RowWhenWide::min_height(float width) {
    // The share divides by the number shown, so an empty row has to leave here first.
    if (!wide() || shown() == 0) return ui::Column::min_height(width);
    float h = 0.0f;
    for (auto& c : children())
        if (c->visible()) h = std::max(h, c->min_height(share(width)));
    return std::max(h, min_size.y);
}

void RowWhenWide::place_children() {
    if (!wide() || shown() == 0) {
        ui::Column::place_children();
        return;
    }
    const float w = share(rect.w);
    float x = rect.x;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        place(*c, {x, rect.y, w, rect.h});
        // Three controls in a width of 620 with separation 10 get 200 each, at offsets 0, 210 and
        // 420.
        x += w + separation;
    }
}

}  // namespace solvane

/*
 * Measures and places children in columns, rows and styled panels, leaving out hidden ones.
 * Minimum sizes are gathered from the children first; placing then hands each child its rectangle
 * through place(), which carries on into that child's own children. A child's height may depend on
 * its width, so the width is settled before the height is asked for. Measuring and placing must
 * agree on those widths, or wrapped text would get the wrong height.
 */
#include "platform/ui/containers.h"

#include <algorithm>

namespace solvane::ui {

// FILL takes the whole span but not less than the need, so a child may stick out past the end.
// With a start of 10, a span of 100 and a need of 40, CENTER begins at 40, END at 70 and the
// remaining case at 10, each 40 long.
void align_in(Align align, float start, float span, float need, float& at, float& size) {
    size = align == Align::FILL ? std::max(span, need) : need;
    at = align == Align::CENTER ? start + (span - size) * 0.5f : align == Align::END ? start + span - size : start;
}

// Column ------------------------------------------------------------------------------

float Column::min_width() {
    float w = 0.0f;
    for (auto& c : children())
        if (c->visible()) w = std::max(w, c->min_width());
    return std::max(w, min_size.x);
}

// The width the child will get when placed, so that its height is measured for the right one.
float Column::child_width(Control& c, float width) {
    return c.align_h == Align::FILL ? width : std::min(width, c.min_width());
}

float Column::min_height(float width) {
    float h = 0.0f;
    int n = 0;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        h += c->min_height(child_width(*c, width));
        ++n;
    }
    // The max keeps a column without visible children from counting a negative gap.
    return std::max(h + separation * float(std::max(0, n - 1)), min_size.y);
}

void Column::place_children() {
    float used = 0.0f, stretch = 0.0f;
    int n = 0;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        used += c->min_height(child_width(*c, rect.w));
        if (c->expand_v) stretch += c->stretch;
        ++n;
    }
    used += separation * float(std::max(0, n - 1));
    // When the children do not fit, spare is 0: they keep their minimum heights and run past the
    // bottom.
    const float spare = std::max(0.0f, rect.h - used);
    float y = rect.y;
    for (auto& owned : children()) {
        Control& c = *owned;
        if (!c.visible()) continue;
        // A need of 0 makes a filling child exactly as wide as the column, as child_width()
        // assumed.
        const float need_w = c.align_h == Align::FILL ? 0.0f : std::min(rect.w, c.min_width());
        float x = 0.0f, w = 0.0f;
        align_in(c.align_h, rect.x, rect.w, need_w, x, w);
        float h = c.min_height(w);
        // Spare room comes on top of the minimum height: 60 spare with stretches 1 and 2 adds 20
        // and 40. In a Row the share replaces the minimum instead.
        if (c.expand_v && stretch > 0.0f) h += spare * c.stretch / stretch;
        place(c, {x, y, w, h});
        y += h + separation;
    }
}

// Row ---------------------------------------------------------------------------------

float Row::min_width() {
    float w = 0.0f;
    int n = 0;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        w += c->min_width();
        ++n;
    }
    return std::max(w + separation * float(std::max(0, n - 1)), min_size.x);
}

void Row::share(float width) {
    widths_.clear();
    int n = 0;
    for (auto& c : children())
        if (c->visible()) {
            widths_.push_back(c->min_width());
            ++n;
        }
    // Expanding children share what the others leave by their ratios; one whose share would be
    // below its minimum keeps its minimum and leaves the sharing.
    float spare = width - separation * float(std::max(0, n - 1));
    std::vector<char>& sharing = sharing_;
    sharing.assign(widths_.size(), 0);
    std::size_t i = 0;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        if (c->expand_h) sharing[i] = 1;
        else spare -= widths_[i];
        ++i;
    }
    // Each child that drops out takes its minimum from the spare room, which can push others below
    // theirs, so the round repeats until none drops. With a width of 300, no separation, equal
    // stretches and minimums of 200 and 50, the first share of 150 is under 200; that child keeps
    // 200 and the other gets 100. Each repeat has lost at least one sharer, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        float ratio_sum = 0.0f, fixed = 0.0f;
        i = 0;
        for (auto& c : children()) {
            if (!c->visible()) continue;
            if (sharing[i]) ratio_sum += c->stretch;
            ++i;
        }
        // With nobody left to share, or stretches adding up to zero, the minimums stand and the
        // division is avoided.
        if (ratio_sum <= 0.0f) break;
        i = 0;
        for (auto& c : children()) {
            if (!c->visible()) continue;
            if (sharing[i] && spare * c->stretch / ratio_sum < widths_[i]) {
                sharing[i] = 0;
                fixed += widths_[i];
                changed = true;
            }
            ++i;
        }
        // Taken off after the pass, so that each child in a round is judged against the same spare
        // room.
        spare -= fixed;
        if (changed) continue;
        i = 0;
        for (auto& c : children()) {
            if (!c->visible()) continue;
            if (sharing[i]) widths_[i] = spare * c->stretch / ratio_sum;
            ++i;
        }
    }
}

float Row::min_height(float width) {
    // Must come before the loop, which reads widths_. That list has entries for visible children
    // only, so the index moves on only for those.
    share(width);
    float h = 0.0f;
    std::size_t i = 0;
    for (auto& c : children()) {
        if (!c->visible()) continue;
        h = std::max(h, c->min_height(widths_[i++]));
    }
    return std::max(h, min_size.y);
}

void Row::place_children() {
    // Shared again because the final width may differ from the one last measured.
    share(rect.w);
    float x = rect.x;
    std::size_t i = 0;
    for (auto& owned : children()) {
        Control& c = *owned;
        if (!c.visible()) continue;
        const float w = widths_[i++];
        float y = 0.0f, h = 0.0f;
        // The need is cut to the row's height, so a tall child does not stick out.
        align_in(c.align_v, rect.y, rect.h, std::min(rect.h, c.min_height(w)), y, h);
        place(c, {x, y, w, h});
        x += w + separation;
    }
}

// Panel ------------------------------------------------------------------------------

float Panel::min_width() {
    // Children of a panel lie over one another, so the widest one counts and not the sum.
    float w = 0.0f;
    for (auto& c : children())
        if (c->visible()) w = std::max(w, c->min_width());
    return std::max(w + style.content.left + style.content.right, min_size.x);
}

float Panel::min_height(float width) {
    const float inner = width - style.content.left - style.content.right;
    float h = 0.0f;
    for (auto& c : children())
        if (c->visible()) h = std::max(h, c->min_height(inner));
    return std::max(h + style.content.top + style.content.bottom, min_size.y);
}

void Panel::place_children() {
    const Rect inner = style.content.shrink(rect);
    for (auto& owned : children()) {
        Control& c = *owned;
        if (!c.visible()) continue;
        float x = 0.0f, w = 0.0f, y = 0.0f, h = 0.0f;
        align_in(c.align_h, inner.x, inner.w, c.align_h == Align::FILL ? 0.0f : c.min_width(), x, w);
        // Uses the w just set by the line before, so the two calls cannot be swapped.
        align_in(c.align_v, inner.y, inner.h, c.align_v == Align::FILL ? 0.0f : c.min_height(w), y, h);
        place(c, {x, y, w, h});
    }
}

}  // namespace solvane::ui

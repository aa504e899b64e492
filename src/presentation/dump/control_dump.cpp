/*
 * Walks the interface tree depth first and writes one JSON object for each recognised control that
 * still has something to show. Offset, clip and opacity go down by value, so a branch cannot
 * disturb its siblings. The output array is shared by the whole walk, which lets a control met
 * later mark entries written earlier.
 */
#include "presentation/dump/control_dump.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/containers.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"

namespace solvane {
namespace {

struct Described {
    const char* kind = nullptr;  // none: a plain container, not listed
    std::string text;
    float font = 0.0f;  // canvas units
};

// The first cast that matches decides, so a class derived from another one listed here has to be
// tested before its base. A field gives its placeholder, not what was typed into it.
Described describe(const ui::Control& c) {
    if (auto* b = dynamic_cast<const ui::Button*>(&c)) return {"button", b->text(), b->font_size()};
    if (auto* l = dynamic_cast<const ui::Label*>(&c)) return {"label", l->text(), l->font_size()};
    if (auto* f = dynamic_cast<const ui::TextField*>(&c)) return {"field", f->placeholder, f->font_size()};
    if (auto* box = dynamic_cast<const ui::CheckBox*>(&c)) return {"check", box->text(), box->font_size()};
    if (dynamic_cast<const ui::Slider*>(&c)) return {"slider", c.tooltip, 0.0f};
    if (dynamic_cast<const ui::ScrollList*>(&c)) return {"list", c.tooltip, 0.0f};
    if (dynamic_cast<const ui::ProgressBar*>(&c)) return {"bar", "", 0.0f};
    if (dynamic_cast<const ui::Image*>(&c)) return {"image", "", 0.0f};
    if (dynamic_cast<const ui::Panel*>(&c)) return {"panel", "", 0.0f};
    return {};
}

// Rectangles that do not meet get a zero size, not a negative one: spans 0 to 10 and 15 to 20 give
// x 15 and width max(0, 10 - 15) = 0.
ui::Rect intersect(const ui::Rect& a, const ui::Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.right(), b.right()) - x), std::max(0.0f, std::min(a.bottom(), b.bottom()) - y)};
}

struct Walk {
    ui::Tree& tree;
    std::string_view shade_name;
    nlohmann::json& out;

    void visit(ui::Control& c, glm::vec2 moved, ui::Rect clip, float opacity) {
        if (!c.visible()) return;
        opacity *= std::clamp(c.opacity, 0.0f, 1.0f);
        // The clamp keeps the product from growing on the way down, so no descendant can show
        // again and the whole branch is dropped.
        if (opacity <= 0.001f) return;
        moved += c.translate;
        // Only translations add up on the way down; the rectangle is not taken as relative to the
        // parent.
        ui::Rect at = c.rect;
        at.x += moved.x;
        at.y += moved.y;
        const ui::Rect shown = intersect(at, clip);
        // What a shade dims lies beneath a modal panel: shown, but out of the player's reach.
        if (c.name == shade_name)
            for (nlohmann::json& earlier : out) earlier["shaded"] = true;
        // The shade's own entry is added after the marking, so it starts out unshaded, like what
        // is drawn after it.
        const Described d = describe(c);
        const bool blank_label = d.kind && std::string_view(d.kind) == "label" && d.text.empty();
        if (d.kind && !blank_label && shown.w > 0.0f && shown.h > 0.0f) add(c, d, shown);
        if (c.clips_children()) clip = shown;
        for (auto& child : c.children()) visit(*child, moved, clip, opacity);
    }

    void add(const ui::Control& c, const Described& d, const ui::Rect& r) {
        // Pixels are rounded to a tenth: 13 units at scale 1.25 make 16.25, listed as 16.3.
        const float s = tree.scale();
        const auto px = [s](float units) { return std::round(units * s * 10.0f) / 10.0f; };
        out.push_back({{"kind", d.kind},
                       {"text", d.text},
                       {"action", c.name},
                       {"x", px(r.x)},
                       {"y", px(r.y)},
                       {"w", px(r.w)},
                       {"h", px(r.h)},
                       {"font_px", px(d.font)},
                       {"enabled", c.enabled()},
                       {"focused", tree.focused() == &c},
                       {"shaded", false}});
    }
};

}  // namespace

nlohmann::json dump_controls(ui::Tree& tree, std::string_view shade_name) {
    // The walk reads the rectangles as they stand, so a pending layout has to run first.
    if (tree.needs_layout()) tree.layout();
    nlohmann::json controls = nlohmann::json::array();
    Walk{tree, shade_name, controls}.visit(tree.root(), {0.0f, 0.0f}, tree.screen(), 1.0f);
    return controls;
}

}  // namespace solvane

// Where the interface's controls are for the shell's gestures (the pause button's finger, the
// street above the menu) and for a script's presses (a control by its action id, text or hint).
#include <functional>

#include "platform/ui/check_box.h"
#include "platform/ui/text_field.h"
#include "presentation/hud/tovrin_hud.h"

namespace solvane {
namespace {

bool shows_or_hints(const ui::Control& c, std::string_view wanted) {
    if (!c.tooltip.empty() && c.tooltip == wanted) return true;
    if (auto* b = dynamic_cast<const ui::Button*>(&c)) return b->text() == wanted;
    if (auto* l = dynamic_cast<const ui::Label*>(&c)) return l->text() == wanted;
    if (auto* box = dynamic_cast<const ui::CheckBox*>(&c)) return box->text() == wanted;
    if (auto* f = dynamic_cast<const ui::TextField*>(&c)) return f->placeholder == wanted;
    return false;
}

// The first control of the subtree, depth first, that is shown, enabled and matches: a greyed-out
// button takes no press, so a script must not think it pressed one.
const ui::Control* find_shown(const ui::Control& c, std::string_view target, bool by_text) {
    if (!c.visible()) return nullptr;
    if ((by_text ? shows_or_hints(c, target) : c.name == target) && c.enabled()) return &c;
    for (const auto& child : c.children())
        if (const ui::Control* found = find_shown(*child, target, by_text)) return found;
    return nullptr;
}

}  // namespace

ScreenBox TovrinHud::pause_box() const {
    if (!run_.pause_button || !run_.pause_button->visible_in_tree()) return {};
    const ui::Rect r = run_.pause_button->rect;
    const float s = tree_.scale();
    return {{r.x * s, r.y * s}, {r.right() * s, r.bottom() * s}};
}

// The home screen's column, or the docked panel of the other menu screens. Beside a wide
// layout's column the street reaches down to the bottom: the column takes its own touches.
std::optional<float> TovrinHud::controls_top() const {
    if (side_column_box()) return tree_.safe().bottom() * tree_.scale();
    for (const ui::Control* controls : {static_cast<const ui::Control*>(menu_panel_), static_cast<const ui::Control*>(stack_)})
        if (controls && controls->visible_in_tree()) return controls->rect.y * tree_.scale();
    return std::nullopt;
}

std::optional<glm::vec2> TovrinHud::control_centre(std::string_view target, bool by_text) {
    if (tree_.needs_layout()) tree_.layout();  // a screen built this frame has no places yet
    const ui::Control* found = find_shown(tree_.root(), target, by_text);
    if (!found) return std::nullopt;
    return found->rect.centre() * tree_.scale();
}

bool TovrinHud::press_shown(std::string_view id) {
    if (tree_.needs_layout()) tree_.layout();
    const auto* button = dynamic_cast<const ui::Button*>(find_shown(tree_.root(), id, false));
    if (!button || !button->on_press) return false;
    const std::function<void()> press = button->on_press;  // the press may rebuild the screen, button and all
    press();
    return true;
}

}  // namespace solvane

/*
 * Turns the buttons and panels that the screens' rules decide into controls in the HUD's current
 * panel. show_panel opens the panel and then adds its buttons; the other helpers append to the
 * column already open, so a panel must be up before they are called.
 */
#include "presentation/screens/tovrin_screens.h"

namespace solvane {

TovrinScreens::TovrinScreens(TovrinHud& view, bool debug_build) : view(view), debug_build(debug_build) {}

void TovrinScreens::show_panel(const PanelView& panel) {
    view.bottom_panel(panel.kicker, panel.title, panel.text);
    for (const ScreenButton& button : panel.buttons) add(button);
}

ui::Button* TovrinScreens::add(const ScreenButton& button) {
    ui::Button* added =
        view.stack()->adopt(view.button(button.text, button.action, button.primary, button.accent, button.click));
    added->disabled = button.disabled;
    added->tooltip = button.reason;
    // "authenticate" gets its line even with no reason yet, hidden, so that explain has a label to
    // fill later.
    if (!button.reason.empty() || button.action == "authenticate") {
        // The reason reads under the button; the sign-up's changes with its age box.
        ui::Label* reason = view.stack()->adopt(view.label(button.reason, REASON_SIZE, TovrinHud::MUTED, false));
        reason->look.align = ui::TextAlign::CENTER;
        reason->set_visible(button.disabled && !button.reason.empty());
        reason->name = REASON_PREFIX + button.action;
    }
    return added;
}

void TovrinScreens::explain(ui::Button& button, const std::string& reason) {
    button.tooltip = reason;
    auto* line = dynamic_cast<ui::Label*>(view.stack()->find(REASON_PREFIX + button.name));
    if (!line) return;
    line->set_text(reason);
    line->set_visible(button.disabled && !reason.empty());
}

// Price 500 with 380 water gives "120 more water needed"; an exact match gives an empty text.
std::string water_short_by(std::int64_t price, std::int64_t water) {
    return water < price ? std::to_string(price - water) + " more water needed" : "";
}

ui::Label* TovrinScreens::add_line(const std::string& text, float size, const Color& tint) {
    if (text.empty()) return nullptr;
    return view.stack()->adopt(view.label(text, size, tint, false));
}

void TovrinScreens::add_wide_button(ui::Row& row, const ScreenButton& button) {
    ui::Button* added = row.adopt(view.button(button.text, button.action, button.primary, button.accent, button.click));
    added->disabled = button.disabled;
    added->expand_h = true;
}

}  // namespace solvane

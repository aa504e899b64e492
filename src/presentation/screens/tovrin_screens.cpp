#include "presentation/screens/tovrin_screens.h"

namespace solvane {

namespace {

constexpr float ROW_SEPARATION = 9.0f;

}  // namespace

TovrinScreens::TovrinScreens(TovrinHud& view, bool debug_build) : view(view), debug_build(debug_build) {}

void TovrinScreens::begin_screen() { result_rank = nullptr; }

void TovrinScreens::show_panel(const PanelView& panel) {
    begin_screen();
    view.bottom_panel(panel.kicker, panel.title, panel.text);
    add_buttons(panel.buttons);
}

void TovrinScreens::add_buttons(const std::vector<ScreenButton>& buttons) {
    for (const ScreenButton& b : buttons) view.add_button(b.text, b.action, b.primary, b.disabled);
}

void TovrinScreens::add_button_row(const std::vector<ScreenButton>& buttons) {
    if (!view.stack) return;
    ui::Row* row = view.line(*view.stack, ROW_SEPARATION);
    for (const ScreenButton& b : buttons) {
        ui::Button* button = row->adopt(view.button(b.text, b.action, b.primary));
        button->disabled = b.disabled;
        button->expand_h = true;
    }
}

}  // namespace solvane

// A check box with its text; a tap, a click, Enter or Space toggles it.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace solvane::ui {

class CheckBox : public Control {
public:
    CheckBox(std::string_view text, std::shared_ptr<Font> font, float size);

    bool checked = false;
    bool disabled = false;
    // Unset, each takes the theme's text, panel, edge and accent.
    std::optional<Color> text_color, box_color, edge_color, tick_color;
    std::function<void(bool)> on_toggled;

    const std::string& text() const { return block_.text(); }
    float font_size() const { return block_.size(); }
    using Control::text;  // the text input handler stays reachable beside the getter
    void toggle();
    bool enabled() const override { return !disabled; }
    float min_width() override;
    float min_height(float width) override;
    void draw(Painter& painter) override;
    bool pointer(const Pointer& p) override;
    bool key(const AppEvent& e) override;

private:
    float box_size() const { return block_.line_height() * 1.1f; }
    TextBlock block_;
};

}  // namespace solvane::ui

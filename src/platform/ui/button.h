// A button: a look per state (normal, hovered, pressed, disabled, focused), centred text that
// may run over several lines, pressed by a tap or click released on it, or by Enter or Space
// while it has the keyboard focus. A disabled button takes the touch and does nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace solvane::ui {

enum class ButtonState { NORMAL, HOVER, PRESSED, DISABLED, FOCUS };

class Button : public Control {
public:
    Button(std::string_view text, std::shared_ptr<Font> font, float size);

    // By ButtonState; FOCUS is drawn over the state's own look, in the theme's focus colour while
    // its border colour is left clear.
    std::array<BoxStyle, 5> styles;
    std::array<std::optional<Color>, 5> text_colors;  // unset: the theme's text colour
    std::function<void()> on_press;
    bool disabled = false;

    void set_text(std::string_view text);
    const std::string& text() const { return block_.text(); }
    using Control::text;  // the text input handler stays reachable beside the getter
    void set_font(std::shared_ptr<Font> font, float size);
    float font_size() const { return block_.size(); }
    const std::shared_ptr<Font>& font() const { return block_.font(); }
    ButtonState state() const;   // the look shown now (FOCUS only when focused and not otherwise busy)
    Color text_color() const;    // of the state shown now

    bool enabled() const override { return !disabled; }
    float min_width() override;
    float min_height(float width) override;
    void draw(Painter& painter) override;
    bool pointer(const Pointer& p) override;
    bool key(const AppEvent& e) override;
    void press();  // as if tapped: nothing when disabled

private:
    TextBlock block_;
    bool armed_ = false;  // pressed and the pointer still over it
};

}  // namespace solvane::ui

// A one-line text field: typed and pasted text, IME composition shown in place, a caret and a
// selection, copy and paste through the system clipboard, a limit counted in code points (a
// longer paste is cut between code points, never inside one) and a secret mode that shows dots
// and never copies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/box_style.h"
#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace solvane::ui {

std::size_t code_points(std::string_view utf8);
// The longest start of `utf8` with at most `limit` code points.
std::string_view first_code_points(std::string_view utf8, std::size_t limit);

class TextField : public Control {
public:
    TextField(std::shared_ptr<Font> font, float size);

    // Unset, each takes the theme: a panel with an edge, the accent's edge while focused.
    std::optional<BoxStyle> style, focus_style;
    std::optional<Color> text_color, placeholder_color, selection_color;
    std::string placeholder;
    std::size_t max_length = 0;  // code points; 0 for no limit
    bool secret = false;
    std::function<void(const std::string&)> on_changed;
    std::function<void()> on_submit;  // Enter

    BoxStyle box_style(bool focused) const;  // the box drawn
    const std::string& text() const { return text_; }
    float font_size() const { return shown_.size(); }
    void set_text(std::string_view text);  // cut to the limit; caret at the end
    std::size_t caret() const { return caret_; }  // byte
    const std::string& composition() const { return composition_; }
    bool has_selection() const { return anchor_ != caret_; }
    void select_all();
    void insert(std::string_view typed);  // replaces the selection, keeps to the limit

    float min_width() override;
    float min_height(float width) override;
    void draw(Painter& painter) override;
    bool clips_children() const override { return true; }
    bool pointer(const Pointer& p) override;
    bool key(const AppEvent& e) override;
    void text(const AppEvent& e) override;
    void focus_changed(bool focused) override;

private:
    void erase_selection();
    void changed();
    std::size_t previous_boundary(std::size_t byte) const;
    std::size_t next_boundary(std::size_t byte) const;
    void show();  // the text as drawn: dots in secret mode, the composition at the caret
    std::size_t shown_byte(std::size_t byte) const;  // where a byte of the text lies in the shown text
    void tell_host();

    std::string text_, composition_;
    std::size_t caret_ = 0, anchor_ = 0;
    TextBlock shown_;
    float scroll_ = 0.0f;
};

}  // namespace solvane::ui

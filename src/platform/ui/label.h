// Text on the interface. Lets the pointer through; wraps at word boundaries unless told not to.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/text_block.h"

namespace solvane::ui {

class Label : public Control {
public:
    Label(std::string_view text, std::shared_ptr<Font> font, float size);

    // Changes the text; layout follows only when it differs.
    void set_text(std::string_view text);
    const std::string& text() const { return block_.text(); }
    using Control::text;  // the text input handler stays reachable beside the getter
    void set_font(std::shared_ptr<Font> font, float size);
    float font_size() const { return block_.size(); }
    const std::shared_ptr<Font>& font() const { return block_.font(); }
    TextLook look;  // colours, outline, alignment, wrapping: call redraw() or invalidate() after a change in a tree

    float min_width() override;
    float min_height(float width) override;
    void draw(Painter& painter) override { block_.draw(painter, rect, look); }
    int line_count() { return block_.line_count(rect.w, look.wrap); }

private:
    TextBlock block_;
};

}  // namespace solvane::ui

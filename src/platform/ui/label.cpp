#include "platform/ui/label.h"

#include <algorithm>

namespace solvane::ui {

Label::Label(std::string_view text, std::shared_ptr<Font> font, float size) {
    mouse_filter = MouseFilter::IGNORE;
    block_.set(text, font, size);
}

void Label::set_text(std::string_view text) {
    if (text == block_.text()) return;
    block_.set(text, block_.font(), block_.size());
    invalidate();
}

void Label::set_font(std::shared_ptr<Font> font, float size) {
    block_.set(block_.text(), font, size);
    invalidate();
}

// A label that wraps, or cuts with an ellipsis, takes whatever width it is given.
float Label::min_width() { return std::max(look.wrap || look.ellipsis ? 0.0f : block_.width(), min_size.x); }

float Label::min_height(float width) { return std::max(block_.height(width, look.wrap), min_size.y); }

}  // namespace solvane::ui

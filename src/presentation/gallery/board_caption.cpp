/*
 * Adds one text label under a parent node. Without a font or any text it adds nothing, so a board
 * can be built without captions and callers need no check.
 */
#include "presentation/gallery/board_caption.h"

#include "presentation/world/art.h"

namespace solvane {

void board_caption(Node* parent, const std::shared_ptr<Font>& font, glm::vec3 at, const std::string& text, float height,
                   std::uint32_t outline) {
    if (!font || text.empty()) return;
    auto* l = parent->add<Label>();
    l->font = font;
    l->text = text;
    l->position = at;
    l->height = height;
    l->color = TovrinArt::PAPER;
    l->outline_color = Color::hex(outline);
    l->outline = 0.6f;
}

}  // namespace solvane

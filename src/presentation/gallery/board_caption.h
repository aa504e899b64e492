// The name plate under a model on a test board: paper-white text with a dark outline.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/node.h"

namespace solvane {

constexpr std::uint32_t BOARD_CAPTION_OUTLINE = 0x282020;

void board_caption(Node* parent, const std::shared_ptr<Font>& font, glm::vec3 at, const std::string& text, float height,
                   std::uint32_t outline = BOARD_CAPTION_OUTLINE);

}  // namespace solvane

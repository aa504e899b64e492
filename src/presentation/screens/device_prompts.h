// The prompts that tell the player how to steer, in the words of the device: swipes on a phone,
// keys on a desktop. A text without a desktop form is the same on both.
#pragma once

#include <string_view>

namespace solvane {

std::string_view device_prompt(std::string_view swipe_text, bool handheld);

}  // namespace solvane

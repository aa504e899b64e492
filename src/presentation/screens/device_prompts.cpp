/*
 * Swaps swipe wording for key wording through a fixed table, unless the device is handheld.
 */
#include "presentation/screens/device_prompts.h"

#include <array>
#include <utility>

namespace solvane {

namespace {

// The keys are those that steer a run (run_keys.h).
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> KEY_PROMPTS = {{
    {"Swipe up to jump", "Up to jump"},
    {"Swipe down to slide", "Down to slide"},
    {"Swipe sideways to dodge", "Left or right to dodge"},
    {"Swipe sideways to switch lanes", "Left or right to switch lanes"},
    {"Swipe to follow the sky water", "Left or right to follow the sky water"},
    {"Swipe left or right to switch lanes, up to jump, and down to roll.",
     "Left or right (A, D) to switch lanes, up (W or Space) to jump, and down (S) to roll."},
    {"Swipe to browse", "Scroll to browse"},
}};

}  // namespace

// The whole text must match exactly, so a prompt reworded by its caller needs the same change in
// the table, or desktops show the swipe words. The result may view the caller's own text, which
// must outlive it.
std::string_view device_prompt(std::string_view swipe_text, bool handheld) {
    if (handheld) return swipe_text;
    for (const auto& [swipe, keys] : KEY_PROMPTS)
        if (swipe == swipe_text) return keys;
    return swipe_text;
}

}  // namespace solvane

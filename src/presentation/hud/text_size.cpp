/*
 * Turns the stored percentage into a canvas zoom and a body text height, and picks the size to
 * suggest; unknown percentages fall back to the first entry of TEXT_SIZES.
 */
#include "presentation/hud/text_size.h"

#include <algorithm>

#include "platform/ui/tree.h"

namespace solvane {
namespace {

constexpr float DPI_PER_DENSITY = 160.0f;  // one sp is one pixel at 160 dots per inch
constexpr int WIDE_LARGEST_SIZE = 125;

}  // namespace

int text_size_of(const Preferences& prefs) {
    const std::optional<int> percent = prefs.text_size();
    if (!percent) return TEXT_SIZES[0];
    return std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), *percent) != TEXT_SIZES.end() ? *percent : TEXT_SIZES[0];
}

int next_text_size(int percent) {
    const auto at = std::find(TEXT_SIZES.begin(), TEXT_SIZES.end(), percent);
    // The cycle wraps: 125 gives 150, while 150 or an unlisted value gives 100.
    return at == TEXT_SIZES.end() || at + 1 == TEXT_SIZES.end() ? TEXT_SIZES[0] : *(at + 1);
}

float canvas_zoom(int percent, int width, int height) {
    // At 150 %, a wide screen gets 1.25 and an upright or square one 1.5.
    return float(width > height ? std::min(percent, WIDE_LARGEST_SIZE) : percent) / 100.0f;
}

float body_text_sp(int percent, int short_side_pixels, float dots_per_inch) {
    const float pixels = BODY_TEXT_UNITS * float(percent) / 100.0f * float(short_side_pixels) / ui::Tree::CANVAS_SHORT_SIDE;
    return dots_per_inch > 0.0f ? pixels * DPI_PER_DENSITY / dots_per_inch : 0.0f;
}

int suggested_text_size(int short_side_pixels, float dots_per_inch) {
    if (dots_per_inch <= 0.0f || body_text_sp(TEXT_SIZES[0], short_side_pixels, dots_per_inch) >= SMALLEST_BODY_SP)
        return 0;
    // Relies on TEXT_SIZES ascending, so the first match is the smallest; if none reaches the
    // limit, the largest is returned.
    for (int percent : TEXT_SIZES)
        if (body_text_sp(percent, short_side_pixels, dots_per_inch) >= SMALLEST_BODY_SP) return percent;
    return TEXT_SIZES.back();
}

}  // namespace solvane

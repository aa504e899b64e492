/*
 * Decides how the world is drawn, from the player's choice, the renderer's name and the measured
 * frame times. GraphicsQuality ties these together: next() picks the tier and the settings of a
 * frame, and observe() takes its cost, which can change what next() returns later.
 */
#include "presentation/shell/graphics_tier.h"

#include <algorithm>
#include <array>

#include "platform/gfx/software_renderer.h"

namespace solvane {
namespace {

struct ChoiceNames {
    GraphicsChoice choice;
    std::string_view name;
    std::string_view title;
};

constexpr std::array<ChoiceNames, 3> CHOICES = {{{GraphicsChoice::AUTO, "auto", "Auto"},
                                                 {GraphicsChoice::SMOOTH, "smooth", "Smooth"},
                                                 {GraphicsChoice::SHARP, "sharp", "Sharp"}}};

// The search result is used unchecked, so each GraphicsChoice needs a row in CHOICES. The
// reference points into that array, which next_graphics_choice relies on to find the index.
const ChoiceNames& names_of(GraphicsChoice choice) {
    return *std::find_if(CHOICES.begin(), CHOICES.end(), [choice](const ChoiceNames& c) { return c.choice == choice; });
}

}  // namespace

std::optional<GraphicsChoice> graphics_choice_named(std::string_view name) {
    for (const ChoiceNames& c : CHOICES)
        if (c.name == name) return c.choice;
    return std::nullopt;
}

GraphicsChoice graphics_choice_in(const Preferences& prefs) {
    return graphics_choice_named(prefs.graphics()).value_or(GraphicsChoice::AUTO);
}

std::string_view graphics_choice_name(GraphicsChoice choice) { return names_of(choice).name; }

std::string_view graphics_choice_title(GraphicsChoice choice) { return names_of(choice).title; }

GraphicsChoice next_graphics_choice(GraphicsChoice choice) {
    // The distance between the addresses is the index: SHARP is at 2, and (2 + 1) % 3 = 0 leads
    // back to AUTO.
    const auto at = std::size_t(&names_of(choice) - CHOICES.data());
    return CHOICES[(at + 1) % CHOICES.size()].choice;
}

GraphicsTier choose_tier(GraphicsChoice choice, const std::string& gl_renderer, std::optional<double> early_frame_ms) {
    switch (choice) {
        case GraphicsChoice::SMOOTH: return GraphicsTier::SMOOTH;
        case GraphicsChoice::SHARP: return GraphicsTier::SHARP;
        case GraphicsChoice::AUTO: break;
    }
    const bool slow_start = early_frame_ms && *early_frame_ms > GraphicsQuality::SLOW_START_MS;
    return is_software_renderer(gl_renderer) || slow_start ? GraphicsTier::SMOOTH : GraphicsTier::SHARP;
}

GraphicsQuality::GraphicsQuality(std::string gl_renderer, bool adapts)
    : gl_renderer_(std::move(gl_renderer)), draws_on_cpu_(is_software_renderer(gl_renderer_)), adapts_(adapts) {
    early_.reserve(FRAMES_TIMED);
}

RenderQuality GraphicsQuality::next(GraphicsChoice choice) {
    // Until observe() has a typical early time, AUTO goes by the renderer's name alone.
    tier_ = choose_tier(choice, gl_renderer_, early_typical_);
    RenderQuality quality;
    quality.submit_in_parts = draws_on_cpu_;
    if (tier_ == GraphicsTier::SMOOTH) {
        quality.scale = scale_.scale();
        quality.cheap_lighting = true;
        quality.coarse_cell_px = SMOOTH_COARSE_CELL_PX;
        quality.anisotropy = 1.0f;
    }
    return quality;
}

void GraphicsQuality::observe(double frame_ms) {
    if (!adapts_) return;
    if (!early_typical_) {
        // The first frames are left out until either limit is reached, by count or by time.
        if (untimed_frames_ < FRAMES_UNTIMED && untimed_ms_ < UNTIMED_MS) {
            ++untimed_frames_;
            untimed_ms_ += frame_ms;
        } else {
            early_.push_back(frame_ms);
            timed_ms_ += frame_ms;
            const int n = int(early_.size());
            if (n == FRAMES_TIMED || (timed_ms_ >= TIMED_MS && n >= FEWEST_TIMED)) {
                // Takes the middle value, index 2 of 5, so a single slow frame does not decide the
                // tier. Once it is set, no more early frames are collected.
                std::nth_element(early_.begin(), early_.begin() + n / 2, early_.end());
                early_typical_ = early_[std::size_t(n / 2)];
            }
        }
    }
    // Uses the tier from the latest next(), so the scale learns nothing from sharp frames.
    if (tier_ == GraphicsTier::SMOOTH) scale_.observe(frame_ms);
}

}  // namespace solvane

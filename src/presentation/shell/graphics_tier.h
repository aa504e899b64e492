// How the world is drawn, by the player's "graphics" preference: Sharp is the full picture;
// Smooth draws the 3D view at a resolution that follows the frame time and lights it more
// cheaply; Auto picks Smooth where the pixels are dear (a renderer that draws on the CPU, or
// a first few seconds of slow frames) and Sharp everywhere else.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "infrastructure/local_profile/preferences.h"
#include "platform/gfx/render_quality.h"
#include "platform/gfx/render_scale.h"

namespace solvane {

enum class GraphicsChoice { AUTO, SMOOTH, SHARP };
enum class GraphicsTier { SMOOTH, SHARP };

// "auto", "smooth", "sharp"; anything else (a damaged or a newer save) is none.
std::optional<GraphicsChoice> graphics_choice_named(std::string_view name);
std::string_view graphics_choice_name(GraphicsChoice choice);
// The choice kept in the profile's preferences; Auto when there is none or it cannot be read.
GraphicsChoice graphics_choice_in(const Preferences& prefs);
// "Auto", "Smooth", "Sharp", as the settings screen shows them.
std::string_view graphics_choice_title(GraphicsChoice choice);
// The choice after this one in the order the settings button steps through.
GraphicsChoice next_graphics_choice(GraphicsChoice choice);

// `early_frame_ms` is the typical frame time of the first seconds, once they have been timed.
GraphicsTier choose_tier(GraphicsChoice choice, const std::string& gl_renderer, std::optional<double> early_frame_ms);

// Keeps the tier and, on Smooth, the resolution through the session: times the first seconds
// once for Auto, and feeds every frame's time to the resolution's controller.
class GraphicsQuality {
public:
    // The first frames, or seconds, compile shaders and fill the glyph atlas; the next are timed,
    // up to a number of frames or seconds, whichever comes first (a browser may draw one a second).
    static constexpr int FRAMES_UNTIMED = 20;
    static constexpr double UNTIMED_MS = 2000.0;
    static constexpr int FRAMES_TIMED = 90;
    static constexpr double TIMED_MS = 3000.0;
    static constexpr int FEWEST_TIMED = 5;
    // Auto turns to Smooth when those frames typically take longer than this (under 30 fps).
    static constexpr double SLOW_START_MS = 1000.0 / 30.0;
    // Where Smooth starts, and where it stays when the frames are not timed.
    static constexpr float SMOOTH_START_SCALE = 0.7f;
    // Smooth lets far things turn coarse sooner: a cell of their coarse copies may look this many
    // pixels across (a slight softening of distant outlines).
    static constexpr float SMOOTH_COARSE_CELL_PX = 2.0f;

    // `adapts` false: the resolution stays where it starts and Auto does not time the frames
    // (renders that must come out the same on any machine).
    GraphicsQuality(std::string gl_renderer, bool adapts);
    // The quality for the next frame under the player's choice.
    RenderQuality next(GraphicsChoice choice);
    // The wall time of the frame just drawn with the quality `next` gave.
    void observe(double frame_ms);
    GraphicsTier tier() const { return tier_; }

private:
    std::string gl_renderer_;
    bool draws_on_cpu_;
    bool adapts_;
    GraphicsTier tier_ = GraphicsTier::SHARP;
    int untimed_frames_ = 0;
    double untimed_ms_ = 0.0, timed_ms_ = 0.0;
    std::vector<double> early_;
    std::optional<double> early_typical_;
    RenderScaleController scale_{SMOOTH_START_SCALE};
};

}  // namespace solvane

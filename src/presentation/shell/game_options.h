// The command line of the game binary: play in a window, or render a fixed number of frames
// of the world or a gallery scene for a screenshot or a measurement.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "presentation/shell/graphics_tier.h"
#include "presentation/shell/input_script.h"

namespace solvane {

struct GameOptions {
    static constexpr int MAX_FRAME_TICKS = 60;  // a second of play in one frame

    // The world: "home", "run", "street", "showcase", "lineup" or "podium"; the interface: "kit",
    // "kit_focus", "hud", "home_notice", "home_timebreaker"; the gallery: "hitbox", "art", "haze", "models",
    // "heroes", "poses", "timebreaker", "items" or "obstacles".
    std::string scene = "home";
    // A screen scene ("pause", "second_chance", "results", "quiz", "choice") shows this one of its states.
    std::string variant;
    std::array<int, 4> safe_area{};  // left, top, right, bottom pixels the interface keeps clear (a notch)
    int frames = 0;             // > 0: render this many fixed steps, then stop
    int advance = 0;            // fixed steps played undrawn before the first frame
    int bench_frames = 0;       // > 0: measure this many frames and print one JSON line
    std::string screenshot;     // PNG of the last frame
    std::string dump_ui;        // JSON of the interface's visible controls after the last frame
    std::int64_t seed = 7;
    int width = 1280;
    int height = 720;
    bool autopilot = false;
    bool debug = false;         // the hitbox view's overlay shown from the start
    bool hitboxes = false;      // the road views' hitbox outlines shown from the start
    // Multisampling of the 3D picture: 4 in a window on a GPU; none headless or on a software
    // renderer, which pays for every sample (ask with --samples).
    int samples = -1;
    // Where the game keeps the player's saves (default: the player's data folder)
    // and a settings file read after the one beside the assets and the one in the data folder.
    std::string data_dir;
    std::string settings;
    std::string script;         // timed input lines played from the start (the game opens at home)
    bool fixed_frame = false;   // every frame plays exactly `frame_ticks` ticks, whatever the wall clock does
    int frame_ticks = 1;        // more than one lets a slow machine play a long scripted run in fewer frames
    bool help = false;          // print the usage and stop
    // How the world is drawn, over the player's preference; renders without it are drawn Sharp.
    std::optional<GraphicsChoice> graphics;

    // `gl_renderer` is the GL_RENDERER text of the window's context.
    int samples_to_use(const std::string& gl_renderer) const;
    // Multisampling was left off only because the renderer draws on the CPU.
    bool samples_dropped_for(const std::string& gl_renderer) const;

    bool headless() const { return frames > 0 || bench_frames > 0; }
    // Only the game itself, played by the player or a script, keeps progress in the data folder;
    // scenes, galleries, renders, measurements and the autopilot work on saves in memory.
    bool keeps_progress() const { return !script.empty() || (scene == "home" && !headless() && !autopilot); }
    // Renders, measurements and fixed-frame runs give the same pictures on any machine.
    bool fixed_frames() const { return fixed_frame || headless(); }
};

// Empty with a message in `error` for an unknown flag or a bad value.
std::optional<GameOptions> parse_game_options(const std::vector<std::string>& args, std::string& error);
std::string game_usage();
// Why the screenshot or interface dump asked for would never be written under the script
// `steps`, or empty. Without --frames they come in the frame the script quits in.
std::string unwritten_outputs(const GameOptions& options, const std::vector<ScriptStep>& steps);
// Every scene the game opens on, as --scene names it.
std::vector<std::string> scene_names();

}  // namespace solvane

// The game binary's loop around whatever it shows (the shell, or a gallery scene): events,
// the fixed 60 Hz ticks, the per-frame update, drawing and the swap; in headless use a fixed
// number of frames for screenshots and measurements. F3 shows the frame costs.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gfx/font.h"
#include "platform/gfx/renderer.h"
#include "platform/window/asset_paths.h"
#include "platform/window/fixed_step.h"
#include "platform/window/window.h"
#include "presentation/shell/debug_overlay.h"
#include "presentation/shell/game_options.h"
#include "presentation/shell/graphics_tier.h"
#include "presentation/shell/input_script_player.h"

namespace solvane {

class LoopApp {
public:
    virtual ~LoopApp() = default;
    // The drawable size in pixels, told before each frame's events (gestures scale with it).
    virtual void viewport(int /*width*/, int /*height*/) {}
    virtual void handle(const AppEvent& event) = 0;
    virtual void tick() = 0;                       // 60 a second
    virtual void frame(double seconds) = 0;        // once a frame, before drawing
    // Draws the frame with the loop's own texts (`overlay`) over everything.
    virtual void draw(Renderer& renderer, int width, int height, double time,
                      const std::vector<const Label*>& overlay) = 0;
    virtual bool wants_quit() const = 0;
    // The player's choice of how the world is drawn.
    virtual GraphicsChoice graphics_choice() const { return GraphicsChoice::AUTO; }
    // Where a script presses `target`: the centre of the visible, enabled control that raises that
    // action id, or whose text or hint it is (`by_text`); none when no such control matches.
    virtual std::optional<glm::vec2> control_centre(std::string_view /*target*/, bool /*by_text*/) {
        return std::nullopt;
    }
    // What the interface shows now as JSON text (control_dump.h); none for a scene without one.
    virtual std::optional<std::string> ui_dump(int /*width*/, int /*height*/) { return std::nullopt; }
    // Saves what the last frame showed; false with the reason on the console.
    virtual bool screenshot(Renderer& renderer, const std::string& path, int width, int height, double time);
};

// One frame at a time, for whoever drives the frames: the desktop's run_loop, or a browser
// that calls back once per display frame. Everything it needs lives as long as it does.
class GameLoop {
public:
    // A `script` plays its steps as the input of every frame; a step that fails stops the loop with 1.
    GameLoop(Window& window, Renderer& renderer, LoopApp& app, const GameOptions& options,
             std::function<void()> each_frame, std::chrono::steady_clock::time_point process_start,
             ScriptPlayer* script = nullptr);
    // Plays one frame; false (and nothing played) once the app wants to quit or the frames are done.
    bool frame();
    // Prints the measurements asked for; the exit status.
    int finish() const;

private:
    // When the parts of a frame began and ended: window seconds and this thread's CPU seconds.
    struct FrameTimes {
        double cpu_start = 0.0, start = 0.0, update_start = 0.0, render_start = 0.0, render_end = 0.0, end = 0.0;
        double cpu_ms = 0.0;
        // From the previous frame's start: all a frame costs, also where the swap returns at once
        // and the drawing happens elsewhere (a browser's GPU process).
        double since_previous = 0.0;
    };
    GraphicsChoice graphics_choice() const;
    // The window's and the script's events to the app; false once a script step failed.
    bool deliver_events(ScriptFrame& scripted);
    void record_costs(int frame, const FrameTimes& times, const FrameStats& stats, int width);
    // The screenshots and the interface dump asked for, and a GL error, after the frame is shown.
    void save_outputs(int frame, const std::vector<std::string>& screenshots, int w, int h, double draw_time);

    Window& window_;
    Renderer& renderer_;
    LoopApp& app_;
    const GameOptions& options_;
    std::function<void()> each_frame_;
    std::chrono::steady_clock::time_point process_start_;
    double started_;
    Label overlay_;
    FixedStep clock_;
    FrameCosts costs_;
    bool paused_ = false;
    double last_ = 0.0, first_frame_ms_ = -1.0;
    int warm_up_ = 0, total_ = 0, frame_ = 0;
    std::vector<double> frame_ms_, cpu_ms_;
    double update_ms_ = 0.0, render_ms_ = 0.0, prepare_ms_ = 0.0;
    double draw_calls_ = 0.0, interface_draw_calls_ = 0.0, triangles_ = 0.0, scene_scale_ = 0.0;
    GraphicsQuality quality_;
    int exit_code_ = 0;
    ScriptPlayer* script_;
    double game_ms_ = 0.0;  // the script's clock: game time played since the first frame
    bool script_quits_ = false;
};

// Runs until the app wants to quit or the options' frames are done; the exit status.
// `each_frame` runs first in every frame (the network's replies arrive there); the first
// frame's time is measured from `process_start`.
int run_loop(Window& window, Renderer& renderer, LoopApp& app, const GameOptions& options,
             const std::function<void()>& each_frame, std::chrono::steady_clock::time_point process_start,
             ScriptPlayer* script = nullptr);

// A font at a weight (on the given atlas), or none (with the reason on the console) when it is not installed.
std::shared_ptr<Font> load_game_font(FontFamily family, float weight, std::shared_ptr<GlyphAtlas> atlas = nullptr);

// Writes what the app's interface shows (its ui_dump) to `path`; false with the reason on the console.
bool save_ui_dump(LoopApp& app, const std::string& path, int width, int height);

// Writes the renderer's last frame as a PNG; false with the reason on the console.
bool save_frame(const Renderer& renderer, const std::string& path, int width, int height);

}  // namespace solvane

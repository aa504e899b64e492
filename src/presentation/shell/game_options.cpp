#include "presentation/shell/game_options.h"

#include <algorithm>
#include <charconv>

#include "platform/gfx/software_renderer.h"
#include "presentation/gallery/screen_scenes.h"

namespace solvane {
namespace {

template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parse_number(text.substr(0, x), w) && parse_number(text.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 8192 && h <= 8192;
}

bool parse_insets(const std::string& text, std::array<int, 4>& out) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t comma = k < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!parse_number(text.substr(start, comma - start), out[k]) || out[k] < 0 || out[k] > 4096) return false;
        start = comma + 1;
    }
    return true;
}

}  // namespace

std::vector<std::string> scene_names() {
    std::vector<std::string> names{"home",   "run",   "street",      "showcase", "lineup",    "podium",
                                   "hitbox", "art",   "haze",        "models",   "heroes",    "poses",
                                   "timebreaker",     "items",       "obstacles", "kit",      "kit_focus",
                                   "hud",    "home_notice", "home_timebreaker"};
    for (const std::string& name : screen_scene_names()) names.push_back(name);
    return names;
}

std::string game_usage() {
    return "usage: solvane [--scene home|run|street|showcase|lineup|podium|hitbox|art|haze|models|heroes|poses|\n"
           "                       timebreaker|items|obstacles|pause|second_chance|results|quiz|choice|\n"
           "                       kit|kit_focus|hud|home_notice|home_timebreaker]\n"
           "               [--variant NAME] [--seed S]\n"
           "               [--size WxH] [--safe-area L,T,R,B] [--autopilot] [--debug] [--hitboxes] [--samples N]\n"
           "               [--advance TICKS]\n"
           "               [--frames N --screenshot FILE.png] [--dump-ui FILE.json] [--bench-frames N]\n"
           "               [--data-dir DIR] [--settings FILE] [--script FILE] [--fixed-frame] [--frame-ticks N]\n"
           "               [--graphics auto|smooth|sharp]\n"
           "               [--help]\n";
}

bool GameOptions::samples_dropped_for(const std::string& gl_renderer) const {
    return samples < 0 && !headless() && is_software_renderer(gl_renderer);
}

int GameOptions::samples_to_use(const std::string& gl_renderer) const {
    if (samples >= 0) return samples;
    return headless() || samples_dropped_for(gl_renderer) ? 0 : 4;
}

std::optional<GameOptions> parse_game_options(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        const bool has_value = i + 1 < args.size();
        const std::string value = has_value ? args[i + 1] : "";
        auto needs_value = [&]() {
            if (!has_value) error = flag + " needs a value";
            return has_value;
        };
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--autopilot") {
            o.autopilot = true;
        } else if (flag == "--debug") {
            o.debug = true;
        } else if (flag == "--hitboxes") {
            o.hitboxes = true;
        } else if (flag == "--scene") {
            if (!needs_value()) return std::nullopt;
            const std::vector<std::string> names = scene_names();
            if (std::find(names.begin(), names.end(), value) == names.end()) {
                std::string known;
                for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
                error = "unknown scene " + value + " (" + known + ")";
                return std::nullopt;
            }
            o.scene = value;
            ++i;
        } else if (flag == "--variant") {
            if (!needs_value()) return std::nullopt;
            o.variant = value;
            ++i;
        } else if (flag == "--advance") {
            if (!needs_value()) return std::nullopt;
            if (!parse_number(value, o.advance) || o.advance < 0 || o.advance > 1000000) {
                error = "--advance wants a whole number from 0 to 1000000, not " + value;
                return std::nullopt;
            }
            ++i;
        } else if (flag == "--frames" || flag == "--bench-frames") {
            if (!needs_value()) return std::nullopt;
            int n = 0;
            if (!parse_number(value, n) || n <= 0 || n > 1000000) {
                error = flag + " wants a whole number from 1 to 1000000, not " + value;
                return std::nullopt;
            }
            (flag == "--frames" ? o.frames : o.bench_frames) = n;
            ++i;
        } else if (flag == "--samples") {
            if (!needs_value()) return std::nullopt;
            if (!parse_number(value, o.samples) || o.samples < 0 || o.samples > 16) {
                error = "--samples wants a whole number from 0 to 16, not " + value;
                return std::nullopt;
            }
            ++i;
        } else if (flag == "--screenshot" || flag == "--dump-ui") {
            if (!needs_value()) return std::nullopt;
            if (value.empty()) {
                error = flag + " wants a path";
                return std::nullopt;
            }
            (flag == "--screenshot" ? o.screenshot : o.dump_ui) = value;
            ++i;
        } else if (flag == "--seed") {
            if (!needs_value()) return std::nullopt;
            if (!parse_number(value, o.seed)) {
                error = "--seed wants a whole number, not " + value;
                return std::nullopt;
            }
            ++i;
        } else if (flag == "--graphics") {
            if (!needs_value()) return std::nullopt;
            o.graphics = graphics_choice_named(value);
            if (!o.graphics) {
                error = "--graphics wants auto, smooth or sharp, not " + value;
                return std::nullopt;
            }
            ++i;
        } else if (flag == "--fixed-frame") {
            o.fixed_frame = true;
        } else if (flag == "--frame-ticks") {
            if (!needs_value()) return std::nullopt;
            if (!parse_number(value, o.frame_ticks) || o.frame_ticks < 1 || o.frame_ticks > GameOptions::MAX_FRAME_TICKS) {
                error = "--frame-ticks wants a whole number from 1 to " + std::to_string(GameOptions::MAX_FRAME_TICKS) + ", not " + value;
                return std::nullopt;
            }
            o.fixed_frame = true;
            ++i;
        } else if (flag == "--data-dir" || flag == "--settings" || flag == "--script") {
            if (!needs_value()) return std::nullopt;
            if (value.empty()) {
                error = flag + " wants a path";
                return std::nullopt;
            }
            (flag == "--data-dir" ? o.data_dir : flag == "--settings" ? o.settings : o.script) = value;
            ++i;
        } else if (flag == "--safe-area") {
            if (!needs_value()) return std::nullopt;
            if (!parse_insets(value, o.safe_area)) {
                error = "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), not " + value;
                return std::nullopt;
            }
            ++i;
        } else if (flag == "--size") {
            if (!needs_value()) return std::nullopt;
            if (!parse_size(value, o.width, o.height)) {
                error = "--size wants WIDTHxHEIGHT (16 to 8192 each), not " + value;
                return std::nullopt;
            }
            ++i;
        } else {
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if ((!o.screenshot.empty() || !o.dump_ui.empty()) && o.frames == 0) o.frames = 1;
    // A screen scene shows a state the autopilot would leave, and a script is the player itself.
    if (o.headless() && o.script.empty() && !is_screen_scene(o.scene)) o.autopilot = true;
    return o;
}

}  // namespace solvane

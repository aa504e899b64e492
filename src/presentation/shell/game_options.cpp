/*
 * Turns the command line into a GameOptions and answers questions that depend on several options
 * together. parse_game_options walks the arguments once from left to right: set_switch takes the
 * flags that stand alone, and for the others the VALUED_OPTIONS table gives a setter, which reads
 * the next argument and returns an error text, empty for success. The first error ends the parse.
 * Rules that join several options run after the walk, so the order of the flags does not change
 * their result.
 */
#include "presentation/shell/game_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/gfx/software_renderer.h"
#include "presentation/gallery/screen_scenes.h"

namespace solvane {
namespace {

// The whole text has to be the number: "12x" fails because from_chars stops before the end, and
// empty text fails as well. Spaces and a leading plus are refused too. For "12x" `out` already
// holds 12 when this returns false, so a caller must not use it after a failure.
template <class T>
bool parse_number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. The width may already be stored when the height is refused; that does no
// harm, as the parse then returns no options.
bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parse_number(text.substr(0, x), w) && parse_number(text.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 8192 && h <= 8192;
}

bool parse_insets(const std::string& text, std::array<int, 4>& out) {
    std::size_t start = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        // The fourth field runs to the end of the text instead of to a comma. So "0,44,0,34" fills
        // all four, "0,44,0" fails for want of a third comma, and "0,44,0,34,5" fails because
        // "34,5" is no number.
        const std::size_t comma = k < 3 ? text.find(',', start) : text.size();
        if (comma == std::string::npos) return false;
        if (!parse_number(text.substr(start, comma - start), out[k]) || out[k] < 0 || out[k] > 4096) return false;
        start = comma + 1;
    }
    return true;
}

// The flags without a value; false for any other.
bool set_switch(const std::string& flag, GameOptions& o) {
    // The parse goes on after --help, so a wrong flag that follows it is still reported as an
    // error.
    if (flag == "--help" || flag == "-h") o.help = true;
    else if (flag == "--autopilot") o.autopilot = true;
    else if (flag == "--debug") o.debug = true;
    else if (flag == "--hitboxes") o.hitboxes = true;
    else if (flag == "--fixed-frame") o.fixed_frame = true;
    else return false;
    return true;
}

// Both ends of the range are allowed. `out` keeps a number that was read but lies outside the
// range, so the result must be checked before `out` is used.
template <class T>
bool whole_in(const std::string& text, T& out, T low, T high) {
    return parse_number(text, out) && out >= low && out <= high;
}

std::string range_error(const std::string& flag, long long low, long long high, const std::string& value) {
    return flag + " wants a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + value;
}

// An unknown name is answered with the full list from scene_names, so the message follows that
// list when a scene is added.
std::string set_scene(const std::string& value, GameOptions& o) {
    const std::vector<std::string> names = scene_names();
    if (std::find(names.begin(), names.end(), value) != names.end()) {
        o.scene = value;
        return {};
    }
    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
    return "unknown scene " + value + " (" + known + ")";
}

// Returns the field itself for set_path to write into. Any flag not tested here ends at the
// script, so a new path option needs its own line here as well as its row in VALUED_OPTIONS.
std::string& path_field(const std::string& flag, GameOptions& o) {
    if (flag == "--screenshot") return o.screenshot;
    if (flag == "--dump-ui") return o.dump_ui;
    if (flag == "--data-dir") return o.data_dir;
    if (flag == "--settings") return o.settings;
    return o.script;
}

// Sets the option `flag` names from `value`; what is wrong with the value, or empty.
using ValueSetter = std::string (*)(const std::string& flag, const std::string& value, GameOptions& o);

std::string set_path(const std::string& flag, const std::string& value, GameOptions& o) {
    if (value.empty()) return flag + " wants a path";
    path_field(flag, o) = value;
    return {};
}

std::string set_count(const std::string& flag, const std::string& value, GameOptions& o) {
    int n = 0;
    // The number goes to a local first, so a refused value leaves the options as they were. Zero
    // is refused because a count of 0 in the options means that the flag was not given.
    if (!whole_in(value, n, 1, 1000000)) return range_error(flag, 1, 1000000, value);
    (flag == "--frames" ? o.frames : o.bench_frames) = n;
    return {};
}

// One row for each option that takes a value. The lambdas capture nothing, which lets them convert
// to plain function pointers and stand in a constexpr table beside set_count and set_path. A new
// row is found by value_setter at once, but game_usage has to be extended by hand.
constexpr std::pair<std::string_view, ValueSetter> VALUED_OPTIONS[] = {
    {"--scene", [](const std::string&, const std::string& value, GameOptions& o) { return set_scene(value, o); }},
    {"--variant",
     [](const std::string&, const std::string& value, GameOptions& o) {
         // Any text is accepted here, without a check against the chosen scene, which may come
         // later on the command line.
         o.variant = value;
         return std::string();
     }},
    {"--advance",
     [](const std::string& flag, const std::string& value, GameOptions& o) {
         return whole_in(value, o.advance, 0, 1000000) ? std::string() : range_error(flag, 0, 1000000, value);
     }},
    {"--frames", set_count},
    {"--bench-frames", set_count},
    {"--samples",
     [](const std::string& flag, const std::string& value, GameOptions& o) {
         return whole_in(value, o.samples, 0, 16) ? std::string() : range_error(flag, 0, 16, value);
     }},
    {"--seed",
     [](const std::string&, const std::string& value, GameOptions& o) {
         return parse_number(value, o.seed) ? std::string() : "--seed wants a whole number, not " + value;
     }},
    {"--graphics",
     [](const std::string&, const std::string& value, GameOptions& o) {
         // An unknown name gives an empty optional, so the field itself tells whether the value
         // was good.
         o.graphics = graphics_choice_named(value);
         return o.graphics ? std::string() : "--graphics wants auto, smooth or sharp, not " + value;
     }},
    {"--frame-ticks",
     [](const std::string& flag, const std::string& value, GameOptions& o) {
         // Ticks per frame have a meaning when frames are fixed, so "--frame-ticks 4" turns that
         // on without --fixed-frame beside it.
         o.fixed_frame = true;
         return whole_in(value, o.frame_ticks, 1, GameOptions::MAX_FRAME_TICKS)
                    ? std::string()
                    : range_error(flag, 1, GameOptions::MAX_FRAME_TICKS, value);
     }},
    {"--screenshot", set_path},
    {"--dump-ui", set_path},
    {"--data-dir", set_path},
    {"--settings", set_path},
    {"--script", set_path},
    {"--safe-area",
     [](const std::string&, const std::string& value, GameOptions& o) {
         return parse_insets(value, o.safe_area)
                    ? std::string()
                    : "--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels (0 to 4096 each), not " + value;
     }},
    {"--size",
     [](const std::string&, const std::string& value, GameOptions& o) {
         return parse_size(value, o.width, o.height) ? std::string()
                                                     : "--size wants WIDTHxHEIGHT (16 to 8192 each), not " + value;
     }},
};

// The setter of an option that takes a value; none for an unknown flag.
ValueSetter value_setter(const std::string& flag) {
    for (const auto& [name, setter] : VALUED_OPTIONS)
        if (flag == name) return setter;
    return nullptr;
}

}  // namespace

std::vector<std::string> scene_names() {
    std::vector<std::string> names{"home",   "run",   "street",      "showcase", "lineup",    "podium",
                                   "hitbox", "art",   "haze",        "models",   "heroes",    "poses",
                                   "timebreaker",     "items",       "obstacles", "kit",      "kit_focus",
                                   "hud",    "home_notice", "home_timebreaker"};
    // The screen scenes come from their own list, so a new one is accepted by --scene without a
    // change here; the names in game_usage are written out by hand.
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
           "               (under a script the screenshot and the dump come when it quits)\n"
           "               [--data-dir DIR] [--settings FILE] [--script FILE] [--fixed-frame] [--frame-ticks N]\n"
           "               [--graphics auto|smooth|sharp]\n"
           "               [--help]\n";
}

std::string unwritten_outputs(const GameOptions& options, const std::vector<ScriptStep>& steps) {
    const bool quits = std::any_of(steps.begin(), steps.end(),
                                   [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::QUIT; });
    // Either end is enough to get the files written: a fixed number of frames or a quit step.
    // Without a script this passes too, because parse_game_options has set `frames` to 1 when an
    // output was asked for. --bench-frames alone does not count as an end here.
    if (options.frames > 0 || quits) return {};
    const std::string outputs = !options.screenshot.empty() && !options.dump_ui.empty() ? "--screenshot and --dump-ui"
                                : !options.screenshot.empty()                           ? "--screenshot"
                                : !options.dump_ui.empty()                              ? "--dump-ui"
                                                                                        : "";
    if (outputs.empty()) return {};
    return outputs + " would be written when the script quits, and it has no quit step: end it with " +
           "\"<ms> quit\" or give --frames";
}

// A negative `samples` means that nobody asked for a number. Headless runs answer false, since
// they go without multisampling on any renderer.
bool GameOptions::samples_dropped_for(const std::string& gl_renderer) const {
    return samples < 0 && !headless() && is_software_renderer(gl_renderer);
}

int GameOptions::samples_to_use(const std::string& gl_renderer) const {
    // A number that was asked for wins everywhere, 0 included: "--samples 8" stays 8 on a software
    // renderer. The default of 4 is left for a window on a GPU.
    if (samples >= 0) return samples;
    return headless() || samples_dropped_for(gl_renderer) ? 0 : 4;
}

// The steps after the loop build on each other: "--screenshot a.png" alone sets `frames` to 1,
// which makes headless() true, which turns the autopilot on unless the scene is a screen scene.
// Changing their order would leave that single frame without the autopilot. When a flag is
// repeated, the last value counts.
std::optional<GameOptions> parse_game_options(const std::vector<std::string>& args, std::string& error) {
    GameOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (set_switch(flag, o)) continue;
        const ValueSetter set_value = value_setter(flag);
        if (!set_value) {
            error = "unknown option " + flag;
            return std::nullopt;
        }
        // Guards the step to the next argument below, which would read past the end when the flag
        // comes last.
        if (i + 1 == args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it begins with, so "--seed -5" gives a
        // negative seed.
        error = set_value(flag, args[++i], o);
        if (!error.empty()) return std::nullopt;
    }
    // Tested after the loop, so --scene may stand before or after --script. An explicit "--scene
    // home" passes, being the same as the default.
    if (!o.script.empty() && o.scene != "home") {
        error = "--script plays from the home screen, as a player starts: leave out --scene " + o.scene;
        return std::nullopt;
    }
    // A picture or a dump of a scene comes after its first frame; under a script, after the frame
    // the script quits in, so that it shows where the script has played to.
    if ((!o.screenshot.empty() || !o.dump_ui.empty()) && o.frames == 0 && o.script.empty()) o.frames = 1;
    // A screen scene shows a state the autopilot would leave, and a script is the player itself.
    if (o.headless() && o.script.empty() && !is_screen_scene(o.scene)) o.autopilot = true;
    return o;
}

}  // namespace solvane

// Plays a script's steps on the game clock as the input a player would give: key presses and
// releases, touches that move frame by frame, presses on named controls, typed text. A wait for a
// traced line or a shown control holds every later step back by as long as it waited.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/window/window.h"
#include "presentation/shell/input_script.h"

namespace solvane {

struct ScriptFrame {
    std::vector<AppEvent> events;          // to handle this frame, in order
    std::vector<std::string> screenshots;  // to save after this frame is drawn
    bool quit = false;                     // stop after this frame
    std::string error;                     // stop now, with this message and a failing status
};

// The centre, in drawable pixels, of the visible control a press names; none when nothing matches.
using ControlFinder = std::function<std::optional<glm::vec2>(std::string_view target, bool by_text)>;

class ScriptPlayer {
public:
    static constexpr long long FIRST_FINGER = 1'000'000;  // clear of the ids of real fingers

    // `name` (the file) opens every message.
    ScriptPlayer(std::vector<ScriptStep> steps, std::string name);

    // Every diagnostic line, as the game traces it.
    void traced(const std::string& line) { lines_.push_back(line); }

    // The input due by `now_ms` of game time; `scale` turns window pixels into drawable ones.
    ScriptFrame advance(double now_ms, float scale, const ControlFinder& find);

private:
    struct Touch {
        long long finger;
        glm::vec2 from, to, at;
        double start_ms, duration_ms;
    };

    // False when the step must wait (a wait-for whose line has not come yet).
    bool play(const ScriptStep& step, double due_ms, double now_ms, float scale, const ControlFinder& find,
              ScriptFrame& frame);
    bool tap_held() const;
    void touch_down(glm::vec2 at, glm::vec2 to, double now_ms, double duration_ms, ScriptFrame& frame);
    void move_touches(double now_ms, ScriptFrame& frame);
    // True once `found`; until the time-out, false (the step waits), then false with the error.
    bool waited(const ScriptStep& step, bool found, double due_ms, double now_ms, const std::string& missing,
                ScriptFrame& frame);
    static bool gives_input(const ScriptStep& step);
    static std::string missing_control(const ScriptStep& step);
    std::string where(const ScriptStep& step) const;

    std::vector<ScriptStep> steps_;
    std::string name_;
    std::size_t next_ = 0;
    double shift_ms_ = 0.0;
    bool waiting_ = false;   // the next step is a wait-for that began in an earlier frame
    std::vector<std::string> lines_;
    std::size_t line_cursor_ = 0;  // a wait-for looks only at lines after the one the last wait found
    std::vector<Touch> touches_;
    std::vector<Key> held_keys_;   // pressed last frame, released this one
    long long next_finger_ = FIRST_FINGER;
};

}  // namespace solvane

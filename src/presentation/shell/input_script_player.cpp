#include "presentation/shell/input_script_player.h"

#include <algorithm>

namespace solvane {
namespace {

constexpr long long NO_TOUCH = -1;  // a touch that has lifted

AppEvent pointer_event(AppEvent::Type type, long long finger, glm::vec2 at, glm::vec2 moved, double now_ms) {
    AppEvent event;
    event.type = type;
    event.pointer = finger;
    event.x = at.x;
    event.y = at.y;
    event.dx = moved.x;
    event.dy = moved.y;
    event.time_ms = std::int64_t(now_ms);
    return event;
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, std::string name)
    : steps_(std::move(steps)), name_(std::move(name)) {}

bool ScriptPlayer::gives_input(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    return step.kind == Kind::KEY || step.kind == Kind::TAP || step.kind == Kind::SWIPE || step.kind == Kind::PRESS ||
           step.kind == Kind::TYPE;
}

std::string ScriptPlayer::where(const ScriptStep& step) const {
    return name_ + ": line " + std::to_string(step.line) + ": ";
}

ScriptFrame ScriptPlayer::advance(double now_ms, float scale, const ControlFinder& find) {
    ScriptFrame frame;
    // What began in earlier frames goes on first: releases, then touches on their way.
    for (Key key : held_keys_) {
        AppEvent event;
        event.type = AppEvent::Type::KEY_UP;
        event.key = key;
        event.time_ms = std::int64_t(now_ms);
        frame.events.push_back(event);
    }
    held_keys_.clear();
    move_touches(now_ms, frame);

    while (next_ < steps_.size() && frame.error.empty() && !frame.quit) {
        const ScriptStep& step = steps_[next_];
        const double due_ms = double(step.at_ms) + shift_ms_;
        if (due_ms > now_ms) break;
        // A slow frame can bring a screenshot and the input after it at once: the input waits for
        // the next frame, so the picture shows what came before it.
        if (!frame.screenshots.empty() && gives_input(step)) break;
        if (!play(step, due_ms, now_ms, scale, find, frame)) break;
        ++next_;
    }
    return frame;
}

bool ScriptPlayer::play(const ScriptStep& step, double due_ms, double now_ms, float scale, const ControlFinder& find,
                        ScriptFrame& frame) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
        case Kind::KEY: {
            AppEvent event;
            event.type = AppEvent::Type::KEY_DOWN;
            event.key = step.key;
            event.time_ms = std::int64_t(now_ms);
            frame.events.push_back(event);
            held_keys_.push_back(step.key);
            return true;
        }
        case Kind::TAP:
            if (tap_held()) return false;
            touch_down(step.from * scale, step.from * scale, now_ms, 0.0, frame);
            return true;
        case Kind::SWIPE: touch_down(step.from * scale, step.to * scale, now_ms, double(step.ms), frame); return true;
        case Kind::PRESS: {
            if (tap_held()) return false;
            const auto centre = find ? find(step.text, step.quoted) : std::nullopt;
            if (!centre) {
                frame.error = where(step) + missing_control(step);
                return false;
            }
            touch_down(*centre, *centre, now_ms, 0.0, frame);
            return true;
        }
        case Kind::TYPE: {
            AppEvent event;
            event.type = AppEvent::Type::TEXT_INPUT;
            event.text = step.text;
            event.time_ms = std::int64_t(now_ms);
            frame.events.push_back(std::move(event));
            return true;
        }
        case Kind::WAIT_FOR: {
            bool found = false;
            for (std::size_t i = line_cursor_; i < lines_.size() && !found; ++i) {
                found = lines_[i].find(step.text) != std::string::npos;
                if (found) line_cursor_ = i + 1;
            }
            return waited(step, found, due_ms, now_ms, "\"" + step.text + "\" was not traced", frame);
        }
        case Kind::WAIT_SHOWN: {
            const bool found = find && find(step.text, step.quoted);
            return waited(step, found, due_ms, now_ms, missing_control(step), frame);
        }
        case Kind::SCREENSHOT: frame.screenshots.push_back(step.text); return true;
        case Kind::QUIT: frame.quit = true; return true;
    }
    return true;
}

std::string ScriptPlayer::missing_control(const ScriptStep& step) {
    return step.quoted ? "no enabled control in sight shows or hints \"" + step.text + "\""
                       : "no enabled control in sight raises the action \"" + step.text + "\"";
}

bool ScriptPlayer::waited(const ScriptStep& step, bool found, double due_ms, double now_ms, const std::string& missing,
                          ScriptFrame& frame) {
    if (found) {
        // What is already there when the wait comes due costs no time.
        if (waiting_) shift_ms_ += now_ms - due_ms;
        waiting_ = false;
        return true;
    }
    if (now_ms - due_ms > double(step.ms)) {
        frame.error = where(step) + missing + " within " + std::to_string(step.ms) + " ms";
        return false;
    }
    waiting_ = true;
    return false;
}

// A slow frame can bring two taps due at once; a player lifts one finger before the next tap, and
// so does the script, or the second tap would be a second finger that the first one's press keeps out.
bool ScriptPlayer::tap_held() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.duration_ms <= 0.0; });
}

void ScriptPlayer::touch_down(glm::vec2 at, glm::vec2 to, double now_ms, double duration_ms, ScriptFrame& frame) {
    const long long finger = next_finger_++;
    frame.events.push_back(pointer_event(AppEvent::Type::POINTER_DOWN, finger, at, glm::vec2(0.0f), now_ms));
    touches_.push_back({finger, at, to, at, now_ms, duration_ms});
}

// Each touch moves to where it is due by now and lifts at its end; a tap lifts in the frame after
// it went down, so a button sees its press and its release apart.
void ScriptPlayer::move_touches(double now_ms, ScriptFrame& frame) {
    for (Touch& touch : touches_) {
        const double t = touch.duration_ms > 0.0 ? std::min(1.0, (now_ms - touch.start_ms) / touch.duration_ms) : 1.0;
        const glm::vec2 at = touch.from + (touch.to - touch.from) * float(t);
        if (at != touch.at) {
            frame.events.push_back(pointer_event(AppEvent::Type::POINTER_MOVE, touch.finger, at, at - touch.at, now_ms));
            touch.at = at;
        }
        if (t >= 1.0) {
            frame.events.push_back(pointer_event(AppEvent::Type::POINTER_UP, touch.finger, at, glm::vec2(0.0f), now_ms));
            touch.finger = NO_TOUCH;
        }
    }
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return t.finger == NO_TOUCH; }),
                   touches_.end());
}

}  // namespace solvane

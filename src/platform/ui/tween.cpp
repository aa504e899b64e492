/*
 * Moves numbers from a start to an end value over time. Each advance adds to one clock shared by
 * the tracks, turns a started track's time into an eased fraction and passes the result to its
 * callback. Once the last track finishes, the completion callbacks run once, in the order added.
 */
#include "platform/ui/tween.h"

#include <algorithm>

namespace solvane::ui {

float eased(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::LINEAR: return t;
        // Fast at first: halfway through, t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
        case Ease::OUT_QUAD: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::IN_QUAD: return t * t;
        case Ease::IN_OUT_QUAD: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

Tween& Tween::track(float from, float to, double seconds, Ease ease, std::function<void(float)> apply, double delay) {
    tracks_.push_back(Track{from, to, std::max(seconds, 0.0), std::max(delay, 0.0), ease, std::move(apply)});
    return *this;
}

Tween& Tween::then(std::function<void()> finished) {
    finished_.push_back(std::move(finished));
    return *this;
}

bool Tween::advance(double seconds) {
    if (ended_) return false;
    clock_ += seconds;
    bool all = true;
    for (Track& t : tracks_) {
        if (t.finished) continue;
        if (clock_ < t.delay) {
            all = false;
            continue;
        }
        const double into = clock_ - t.delay;
        // A zero-length track jumps straight to its end, which also avoids dividing by zero.
        const float f = t.seconds <= 0.0 ? 1.0f : float(std::min(into / t.seconds, 1.0));
        t.apply(t.from + (t.to - t.from) * eased(t.ease, f));
        t.finished = f >= 1.0f;
        all = all && t.finished;
    }
    if (!all) return true;
    ended_ = true;
    // The callbacks may end the owner (and with it this tween): run copies.
    auto callbacks = std::move(finished_);
    for (auto& f : callbacks) f();
    return false;
}

}  // namespace solvane::ui

// A value over time: tracks that run side by side, each with its own length, easing and delay,
// and what happens when all have ended. A tween belongs to a control and ends with it.
#pragma once

#include <functional>
#include <vector>

namespace solvane::ui {

class Control;

enum class Ease { LINEAR, OUT_QUAD, IN_QUAD, IN_OUT_QUAD };

float eased(Ease ease, float t);

class Tween {
public:
    explicit Tween(Control* owner) : owner_(owner) {}
    // `apply` receives the value from `from` to `to`, first when the delay has passed.
    Tween& track(float from, float to, double seconds, Ease ease, std::function<void(float)> apply, double delay = 0.0);
    Tween& then(std::function<void()> finished);
    // Moves the clock on; false once every track has ended (and `then` has run).
    bool advance(double seconds);
    Control* owner() const { return owner_; }
    bool ended() const { return ended_; }
    void cancel() { owner_ = nullptr; ended_ = true; }

private:
    struct Track {
        float from, to;
        double seconds, delay;
        Ease ease;
        std::function<void(float)> apply;
        bool finished = false;
    };
    Control* owner_;
    std::vector<Track> tracks_;
    std::vector<std::function<void()>> finished_;
    double clock_ = 0.0;
    bool ended_ = false;
};

}  // namespace solvane::ui

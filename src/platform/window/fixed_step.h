// The fixed-rate clock of the game: 60 ticks a second, however fast frames come.
// A slow frame is caught up by at most MAX_TICKS_PER_FRAME ticks; the rest of the
// backlog is dropped so one stall cannot snowball into ever longer frames.
#pragma once

namespace solvane {

class FixedStep {
public:
    static constexpr double TICK_SECONDS = 1.0 / 60.0;
    static constexpr int MAX_TICKS_PER_FRAME = 5;

    // Adds a frame's time and returns how many ticks to run now.
    int advance(double frame_seconds);
    // Fraction of a tick already accumulated, for smoothing between ticks.
    double leftover() const { return accumulated_ / TICK_SECONDS; }
    void reset() { accumulated_ = 0.0; }

private:
    double accumulated_ = 0.0;
};

}  // namespace solvane

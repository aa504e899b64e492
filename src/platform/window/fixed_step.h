// The fixed-rate clock of the game: ticks of one length (the simulation's), however fast frames come.
// A slow frame is caught up by at most MAX_TICKS_PER_FRAME ticks; the rest of the
// backlog is dropped so one stall cannot snowball into ever longer frames.
#pragma once

namespace solvane {

class FixedStep {
public:
    static constexpr int MAX_TICKS_PER_FRAME = 5;

    explicit FixedStep(double tick_seconds) : tick_seconds_(tick_seconds) {}

    // Adds a frame's time and returns how many ticks to run now.
    int advance(double frame_seconds);
    // Fraction of a tick already accumulated, for smoothing between ticks.
    double leftover() const { return accumulated_ / tick_seconds_; }
    void reset() { accumulated_ = 0.0; }

private:
    double tick_seconds_;
    double accumulated_ = 0.0;
};

}  // namespace solvane

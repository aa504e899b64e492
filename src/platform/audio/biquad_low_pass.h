// A second-order low-pass (the usual cookbook biquad) on stereo frames, with its
// coefficients recomputable while it runs so a moving cutoff stays smooth.
#pragma once

#include <cstddef>

namespace solvane {

class BiquadLowPass {
public:
    void set_cutoff(float cutoff_hz, float q, float sample_rate);
    void reset();
    // Filters one stereo frame in place.
    void process(float& left, float& right);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // Direct form I: its state is past samples, so moving the coefficients does not jolt it.
    float x1_[2] = {0, 0}, x2_[2] = {0, 0}, y1_[2] = {0, 0}, y2_[2] = {0, 0};
};

}  // namespace solvane

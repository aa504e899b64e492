/*
 * Runs a second-order low-pass on stereo frames. The coefficients from set_cutoff serve both
 * channels, while process keeps two past inputs and outputs for each channel, which reset clears.
 */
#include "platform/audio/biquad_low_pass.h"

#include <algorithm>
#include <cmath>

namespace solvane {

void BiquadLowPass::set_cutoff(float cutoff_hz, float q, float sample_rate) {
    const double pi = 3.14159265358979323846;
    // Staying under half the sample rate keeps w0 below pi: at 48000 Hz the cutoff stops at 21600
    // Hz.
    const double cutoff = std::clamp<double>(cutoff_hz, 10.0, 0.45 * sample_rate);
    const double w0 = 2.0 * pi * cutoff / sample_rate;
    const double alpha = std::sin(w0) / (2.0 * std::max(0.1f, q));
    const double cosw = std::cos(w0);
    const double a0 = 1.0 + alpha;
    b0_ = static_cast<float>((1.0 - cosw) / 2.0 / a0);
    b1_ = static_cast<float>((1.0 - cosw) / a0);
    b2_ = b0_;
    a1_ = static_cast<float>(-2.0 * cosw / a0);
    a2_ = static_cast<float>((1.0 - alpha) / a0);
}

void BiquadLowPass::reset() {
    for (int c = 0; c < 2; ++c) x1_[c] = x2_[c] = y1_[c] = y2_[c] = 0;
}

void BiquadLowPass::process(float& left, float& right) {
    float* channel[2] = {&left, &right};
    for (int c = 0; c < 2; ++c) {
        const float in = *channel[c];
        const float out = b0_ * in + b1_ * x1_[c] + b2_ * x2_[c] - a1_ * y1_[c] - a2_ * y2_[c];
        // The older sample is shifted before the newer one is overwritten.
        x2_[c] = x1_[c];
        x1_[c] = in;
        y2_[c] = y1_[c];
        y1_[c] = out;
        *channel[c] = out;
    }
}

}  // namespace solvane

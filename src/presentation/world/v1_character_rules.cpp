/*
 * Works out the plain numbers a character figure needs, with no state kept between calls. Scale,
 * running rate and portrait moment come from arithmetic on the arguments, so the caller holds the
 * current sprint rate and passes it back in. Clip names are reduced to their base form first,
 * since the test for looping knows just the base names. The trainer is described as nine coloured
 * parts in one fixed array.
 */
#include "presentation/world/v1_character_rules.h"

#include <algorithm>
#include <cmath>

namespace solvane {

double V1CharacterRules::height_scale(double head_rest_height, double normal_height) {
    // The negated test also catches NaN, which then gives 1. With the head at 1.5 and a height of
    // 1.68 the scale is 0.93 · 1.68 / 1.5 ≈ 1.042.
    if (!(head_rest_height > MIN_HEAD_HEIGHT)) return 1.0;
    return HEAD_SHARE * normal_height / head_rest_height;
}

double V1CharacterRules::stride_bias(int shape) {
    constexpr double BIAS[3] = {0.045, -0.027, -0.044};
    return BIAS[std::clamp(shape, 0, 2)];
}

double V1CharacterRules::race_rate(double stride_bias, double speed) {
    // At 10.8 m/s and no bias the rate is 0.94, and 5 m/s more adds 0.07.
    return std::clamp(0.94 + stride_bias + 0.014 * (speed - 10.8), 0.9, 1.13);
}

double V1CharacterRules::next_sprint_rate(double sprint_rate, double wanted, double seconds) {
    const double step = SPRINT_RATE_STEP * seconds;
    return sprint_rate + std::clamp(wanted - sprint_rate, -step, step);
}

double V1CharacterRules::portrait_fraction(const std::string& clip) { return clip == "Lirae_PeaceSign" ? 0.46 : 0.26; }

std::string V1CharacterRules::clip_name(const std::string& name) {
    const std::string suffix = "_Loop";
    // The name must be longer than the suffix, so a bare "_Loop" stays as it is instead of
    // becoming empty.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name.substr(0, name.size() - suffix.size());
    return name;
}

bool V1CharacterRules::loops(const std::string& clip) {
    for (const char* name : {"Idle", "Sprint", "Race", "Jump", "Walk", "Idle_Talking"})
        if (clip == name) return true;
    return false;
}

std::array<V1TrainerPart, 9> v1_trainer_parts() {
    using S = V1TrainerPart::Shape;
    using P = V1TrainerPart::Paint;
    std::array<V1TrainerPart, 9> parts = {{
        {S::ELLIPSOID, P::SOLE, {0.0f, 0.012f, -0.008f}, {0.11f, 0.028f, 0.278f}},
        {S::ELLIPSOID, P::FOAM, {0.0f, 0.026f, -0.009f}, {0.113f, 0.046f, 0.282f}},
        {S::ELLIPSOID, P::UPPER, {0.0f, 0.052f, -0.018f}, {0.105f, 0.077f, 0.262f}},
        {S::ELLIPSOID, P::UPPER, {0.0f, 0.075f, 0.053f}, {0.1f, 0.102f, 0.152f}},
        {S::ELLIPSOID, P::TRIM, {0.0f, 0.055f, -0.11f}, {0.091f, 0.046f, 0.075f}},
        {S::ELLIPSOID, P::TRIM, {0.0f, 0.077f, 0.107f}, {0.086f, 0.078f, 0.051f}},
    }};
    for (int i = 0; i < 3; ++i)
        parts[std::size_t(6 + i)] = {S::BOX, P::SOLE, {0.0f, 0.095f + 0.005f * float(i), -0.036f + 0.019f * float(i)},
                                     {0.075f, 0.008f, 0.012f}, 0.1f * float(i - 1)};
    return parts;
}

}  // namespace solvane

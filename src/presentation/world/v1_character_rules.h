// The numbers behind a character figure that need no model: its scale from the head bone, the
// running rate from the speed and body shape, where the portrait still stands in its clip,
// and the trainers' parts. V1Character applies them to the loaded model.
#pragma once

#include <array>
#include <string>

#include <glm/vec3.hpp>

namespace solvane {

struct V1CharacterRules {
    static constexpr double DEFAULT_HEIGHT = 1.68;
    static constexpr double HEAD_SHARE = 0.93;       // the head bone sits at 93 % of the height
    static constexpr double MIN_HEAD_HEIGHT = 0.4;   // below this the model keeps its own size
    static constexpr double CROSS_FADE = 0.09;
    static constexpr double SHAPE_WEIGHT = 0.84;
    static constexpr double SPRINT_RATE_STEP = 0.62;  // per second
    static constexpr double PEDESTRIAN_HEIGHT = 1.58;

    // The even scale that puts the head bone at 93 % of the wanted height, or 1.
    static double height_scale(double head_rest_height, double normal_height);
    static double stride_bias(int shape);
    // The running rate the figure aims at for a speed in metres a second.
    static double race_rate(double stride_bias, double speed);
    // `sprint_rate` moved toward the wanted rate by at most 0.62 a second.
    static double next_sprint_rate(double sprint_rate, double wanted, double seconds);
    static double portrait_fraction(const std::string& clip);
    // "Idle_Loop" plays "Idle".
    static std::string clip_name(const std::string& name);
    static bool loops(const std::string& clip);
};

// One part of a trainer, in metres in the trainer's frame (toe toward −z).
struct V1TrainerPart {
    enum class Shape { ELLIPSOID, BOX };
    enum class Paint { SOLE, FOAM, UPPER, TRIM };
    Shape shape;
    Paint paint;
    glm::vec3 centre;
    glm::vec3 size;
    float roll = 0.0f;  // about z
};

std::array<V1TrainerPart, 9> v1_trainer_parts();

}  // namespace solvane

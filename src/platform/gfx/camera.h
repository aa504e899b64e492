// The perspective camera: a place, a view direction and a vertical field of view.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace solvane {

struct Camera {
    glm::vec3 position{0.0f, 2.0f, 6.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float fov_y_degrees = 60.0f;
    float near_plane = 0.1f;
    float far_plane = 220.0f;
    // Moves the picture across the screen without turning the view (a shifted lens), in
    // normalised device units: 0.5 puts what was at the centre half way to the right edge.
    float lens_shift_x = 0.0f;

    void look_at(const glm::vec3& target, const glm::vec3& up_hint = {0.0f, 1.0f, 0.0f});
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
};

}  // namespace solvane

/*
 * Turns a position and a view direction into the view and projection matrices.
 */
#include "platform/gfx/camera.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace solvane {

void Camera::look_at(const glm::vec3& target, const glm::vec3& up_hint) {
    const glm::vec3 d = target - position;
    const float length = glm::length(d);
    if (length < 1e-6f) return;
    forward = d / length;
    // Within about 2.6 degrees of the up hint, the sideways axis in lookAt would nearly vanish, so
    // another up vector is used.
    up = std::abs(glm::dot(forward, glm::normalize(up_hint))) > 0.999f ? glm::vec3(0, 0, -1) : up_hint;
}

glm::mat4 Camera::view() const { return glm::lookAt(position, position + forward, up); }

glm::mat4 Camera::projection(float aspect) const {
    glm::mat4 p = glm::perspective(glm::radians(fov_y_degrees), aspect, near_plane, far_plane);
    if (lens_shift_x != 0.0f) p[2][0] = -lens_shift_x;  // x_ndc gains the shift at every depth (w is -z)
    return p;
}

}  // namespace solvane

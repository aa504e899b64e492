// Laying out a test board of models: cells in rows across the floor, wrapped to fit the
// screen's shape, and a camera that frames the whole board from the front and above, with a
// narrow lens so far and near rows show at nearly the same size.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/gfx/camera.h"
#include "platform/gfx/scene.h"

namespace solvane {

constexpr float BOARD_ELEVATION = 0.9f;

struct BoardCell {
    float width = 1.0f;
    float depth = 1.0f;
    bool new_row = false;  // starts a row of its own
};

struct BoardLayout {
    std::vector<glm::vec3> centres;  // on the floor, one a cell; rows run toward the camera (+z)
    glm::vec3 lower{0.0f};
    glm::vec3 upper{0.0f};
};

// Rows no wider than `max_width` (a wider cell gets a row of its own), centred on x = 0.
BoardLayout lay_out_board(const std::vector<BoardCell>& cells, float max_width);
// The row width that gives a board of `area` square metres, seen from the camera, the
// screen's shape.
float board_width_for(float aspect, float area);
// Frames the box [lower, upper] for a screen of this aspect (width / height), looking down
// by `elevation` radians: from +z looking toward −z, or with `from_minus_z` from −z toward +z
// (in front of figures, who face −z).
void frame_board(Camera& camera, glm::vec3 lower, glm::vec3 upper, float aspect, float elevation = BOARD_ELEVATION,
                 bool from_minus_z = false);
// For a board with a camera of its own for wide screens: on a tall screen, frames the box from
// above at `elevation` instead, steep enough to fill the height, and moves the fog back with
// the camera so that the board stays clear.
void frame_tall_board(Scene& scene, glm::vec3 lower, glm::vec3 upper, float aspect, float elevation);

}  // namespace solvane

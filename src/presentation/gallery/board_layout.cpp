/*
 * Places cells in rows on the floor, works out a row width for a screen shape, and finds the
 * camera distance that frames a box. The bounds from lay_out_board are flat, with y left at 0, so
 * a caller has to add the models' height before framing them.
 */
#include "presentation/gallery/board_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "domain/maths.h"

namespace solvane {
namespace {

constexpr float LENS_DEGREES = 20.0f;  // vertical field of view
constexpr float MARGIN = 1.06f;

}  // namespace

// Fills rows greedily; the first cell of a row is taken unchecked, so the loop moves on even when
// that cell is too wide. With max_width 5, three cells 2 wide and 1 deep give centres x -1 and 1
// at z 0.5, then x 0 at z 1.5. No cells give empty centres and zero bounds.
BoardLayout lay_out_board(const std::vector<BoardCell>& cells, float max_width) {
    BoardLayout layout;
    layout.centres.resize(cells.size());
    std::size_t row_start = 0;
    float row_z = 0.0f;
    while (row_start < cells.size()) {
        std::size_t row_end = row_start + 1;
        float width = cells[row_start].width;
        while (row_end < cells.size() && !cells[row_end].new_row && width + cells[row_end].width <= max_width)
            width += cells[row_end++].width;
        float depth = 0.0f;
        for (std::size_t i = row_start; i < row_end; ++i) depth = std::max(depth, cells[i].depth);
        float x = -width / 2;
        for (std::size_t i = row_start; i < row_end; ++i) {
            layout.centres[i] = {x + cells[i].width / 2, 0.0f, row_z + depth / 2};
            x += cells[i].width;
        }
        layout.lower.x = std::min(layout.lower.x, -width / 2);
        layout.upper.x = std::max(layout.upper.x, width / 2);
        row_z += depth;
        row_start = row_end;
    }
    layout.upper.z = row_z;
    return layout;
}

// Setting w / (area / w * sin) equal to the aspect gives w * w = area * aspect * sin. Area 50 at
// aspect 1.6 gives a width of about 7.9.
float board_width_for(float aspect, float area) {
    // A board of width w is area / w deep, which the slanted view shortens by sin(ELEVATION).
    return std::sqrt(area * aspect * std::sin(BOARD_ELEVATION));
}

namespace {

// Tests the eight corners, each bit of the counter choosing upper or lower on one axis: 5 takes
// upper x, lower y, upper z. A corner must lie in front of the camera and within 1 / 1.06, about
// 0.94, of the half screen. Depth is not tested, so the near and far planes can be set after the
// search.
bool box_on_screen(const Camera& camera, glm::vec3 lower, glm::vec3 upper, float aspect) {
    const glm::mat4 view_proj = camera.projection(aspect) * camera.view();
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(corner & 1 ? upper.x : lower.x, corner & 2 ? upper.y : lower.y, corner & 4 ? upper.z : lower.z);
        const glm::vec4 c = view_proj * glm::vec4(p, 1.0f);
        if (c.w <= 0.0f || std::fabs(c.x) > c.w / MARGIN || std::fabs(c.y) > c.w / MARGIN) return false;
    }
    return true;
}

}  // namespace

void frame_board(Camera& camera, glm::vec3 lower, glm::vec3 upper, float aspect, float elevation, bool from_minus_z) {
    const glm::vec3 centre = (lower + upper) * 0.5f;
    // From the centre to the camera.
    const glm::vec3 back(0.0f, std::sin(elevation), (from_minus_z ? -1.0f : 1.0f) * std::cos(elevation));
    camera.fov_y_degrees = LENS_DEGREES;
    float near = 0.0f, far = 1000.0f;
    // Halves the range between a distance that is too close and one that fits. The lens is set
    // first because the fit depends on it.
    for (int i = 0; i < 40; ++i) {
        const float mid = (near + far) / 2;
        camera.position = centre + mid * back;
        camera.look_at(centre);
        (box_on_screen(camera, lower, upper, aspect) ? far : near) = mid;
    }
    // The last distance tried may have failed, so the camera goes to far, the nearest one found to
    // fit. If none fitted, far is still 1000.
    camera.position = centre + far * back;
    camera.far_plane = far * 2.0f + 50.0f;
    camera.near_plane = std::max(0.1f, far * 0.2f);
    camera.look_at(centre);
}

void frame_tall_board(Scene& scene, glm::vec3 lower, glm::vec3 upper, float aspect, float elevation) {
    if (aspect >= 1.0f) return;
    frame_board(scene.camera, lower, upper, aspect, elevation);
    const float distance = glm::length(scene.camera.position - (lower + upper) * 0.5f);
    Fog& fog = scene.environment.fog;
    // Taking the larger value means fog and shadows are only ever pushed out. At distance 30, a
    // fog of 20 to 60 becomes 35 to 75, and shadows reach at least 60.
    fog.start = std::max(fog.start, distance + 5.0f);
    fog.end = std::max(fog.end, fog.start + 40.0f);
    scene.environment.sun.shadow_distance = std::max(scene.environment.sun.shadow_distance, 2.0f * distance);
}

}  // namespace solvane

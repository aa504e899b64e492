// How the camera frames the world for the screen's shape. Wide, the menus stand in a column at
// the right, so the picture moves left until the hero stands in the middle of what is left; a
// wide run looks through a longer lens, so the runner is not lost in the breadth of the street.
#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

constexpr float UPRIGHT_LENS_DEGREES = 60.0f;
constexpr float WIDE_RUN_LENS_DEGREES = 42.0f;

}  // namespace

void TovrinShell::frame_view(int width, int height) {
    Camera& camera = world_.scene.camera;
    const bool wide = width > height;
    camera.fov_y_degrees = wide && session_->state() != State::HOME ? WIDE_RUN_LENS_DEGREES : UPRIGHT_LENS_DEGREES;
    const auto column = hud.side_column_box();
    // The free part's centre, in device units from -1 (left) to 1 (right).
    camera.lens_shift_x = column && screen() != ScreenId::RUN && width > 0 ? column->min.x / float(width) - 1.0f : 0.0f;
}

}  // namespace solvane

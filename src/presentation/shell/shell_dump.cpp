// The shell's --dump-ui: what only the shell knows beside the interface's controls: the screen
// shown, the canvas scale, the safe area and, on the screens that show the hero, the hero's box
// as the camera projects it.
#include <algorithm>
#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "presentation/shell/tovrin_shell.h"

namespace solvane {
namespace {

// Around the figure's feet at its origin: wide enough for the arms, tall enough for the hair.
constexpr float HERO_HALF_WIDTH = 0.42f, HERO_HEIGHT = 1.86f, HERO_HALF_DEPTH = 0.3f;

// The figure's box in pixels, or none when it is not in front of the camera.
std::optional<ui::Rect> hero_box(const TovrinStreet& street, const Camera& camera, int width, int height) {
    if (!street.hero || !street.hero->node || !street.hero->node->visible) return std::nullopt;
    const glm::mat4 to_clip =
        camera.projection(float(width) / float(std::max(1, height))) * camera.view() * street.hero->node->world_matrix();
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p(corner & 1 ? HERO_HALF_WIDTH : -HERO_HALF_WIDTH, corner & 2 ? HERO_HEIGHT : 0.0f,
                          corner & 4 ? HERO_HALF_DEPTH : -HERO_HALF_DEPTH, 1.0f);
        const glm::vec4 clip = to_clip * p;
        if (clip.w <= 0.0f) return std::nullopt;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * float(width);
        const float y = (0.5f - clip.y / clip.w * 0.5f) * float(height);
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    return ui::Rect{left, top, right - left, bottom - top};
}

}  // namespace

std::optional<std::string> TovrinShell::ui_dump(int width, int height) {
    hud.layer(width, height);
    frame_view(width, height);
    ScreenFacts facts;
    facts.screen = screen_name(screen());
    facts.width = width;
    facts.height = height;
    const ScreenId shown = screen();
    const bool shows_hero = shown == ScreenId::HOME || shown == ScreenId::HEROES || shown == ScreenId::SHOP || shown == ScreenId::RUN;
    if (shows_hero) facts.hero = hero_box(world_.street, world_.scene.camera, width, height);
    return hud.dump(facts);
}

}  // namespace solvane

#include "presentation/gallery/haze_showcase.h"

#include <cmath>
#include <utility>

namespace solvane {

double HazeShowcase::haze() const { return 0.5 - 0.5 * std::cos(clock_ * SWELL_RATE); }

void HazeShowcase::frame(double seconds) {
    clock_ += seconds;
    shell_.frame(seconds);
    shell_.world().vision.update_haze(haze(), false);
}

bool HazeShowcase::screenshot(Renderer& renderer, const std::string& path, int width, int height, double time) {
    bool saved = true;
    for (const auto& [amount, suffix] : {std::pair{0.0, "_0"}, {0.5, "_0.5"}, {1.0, "_1"}}) {
        shell_.world().vision.update_haze(amount, false);
        draw(renderer, width, height, time, {});
        saved = save_frame(renderer, with_suffix(path, suffix), width, height) && saved;
    }
    return saved;
}

std::string with_suffix(const std::string& path, const std::string& suffix) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace solvane

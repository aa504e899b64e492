// The "haze" scene: a run on the real street with the haze swelling and clearing every few
// seconds, whatever the runner meets. Its screenshot is the same moment at three strengths
// of haze: name_0.png, name_0.5.png and name_1.png.
#pragma once

#include <string>
#include <vector>

#include "presentation/shell/tovrin_shell.h"

namespace solvane {

class HazeShowcase final : public LoopApp {
public:
    static constexpr double SWELL_RATE = 1.2;  // radians of the swell's cycle a second

    explicit HazeShowcase(TovrinShell& shell) : shell_(shell) {}

    void viewport(int width, int height) override { shell_.viewport(width, height); }
    void handle(const AppEvent& event) override { shell_.handle(event); }
    void tick() override { shell_.tick(); }
    void frame(double seconds) override;
    void draw(Renderer& renderer, int width, int height, double time,
              const std::vector<const Label*>& overlay) override {
        shell_.draw(renderer, width, height, time, overlay);
    }
    bool wants_quit() const override { return shell_.wants_quit(); }
    bool screenshot(Renderer& renderer, const std::string& path, int width, int height, double time) override;

    double haze() const;

private:
    TovrinShell& shell_;
    double clock_ = 0.0;
};

// "shot.png" with "_1" becomes "shot_1.png"; a name without an extension gets the suffix at its end.
std::string with_suffix(const std::string& path, const std::string& suffix);

}  // namespace solvane

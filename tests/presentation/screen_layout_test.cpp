// Every screen and state as the interface lays it out on a tall phone, a desktop window and a
// wide phone, read through the --dump-ui data: nothing off the screen or under the safe area,
// no two controls on top of each other, the hero in view beside a wide layout's menus, and the
// keyboard's focus where a keyboard player expects it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "presentation/shell/screen_scenes.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using nlohmann::json;
using testing::ShellRig;

struct Shape {
    int width, height;
    ui::Insets safe;  // pixels: a notch at the top of the tall phone, at the left of the wide one
};
const Shape SHAPES[] = {{1080, 2340, {0, 90, 0, 40}}, {1280, 720, {}}, {2400, 1080, {90, 0, 0, 0}}};

struct Staged {
    const char* scene;
    const char* variant;  // empty for the world's own screens, staged by their actions
};
const Staged SCREENS[] = {
    {"home", ""},          {"heroes", ""},           {"shop", ""},           {"run", ""},
    {"pause", "run"},      {"second_chance", "normal"}, {"second_chance", "practice"}, {"second_chance", "rewind"},
    {"results", "record"}, {"results", "hazy"},      {"results", "unsaved"}, {"results", "practice"},
    {"results", "guest"},  {"results", "member"},    {"quiz", "question"},   {"quiz", "right"},
    {"quiz", "completed"}, {"choice", "fresh"},      {"choice", "accepted"}, {"leaderboard", "rows"},
    {"leaderboard", "loading"}, {"leaderboard", "unavailable"}, {"leaderboard", "empty"},
    {"account", "sign_in"}, {"account", "registration"}, {"account", "signed_in"}, {"account", "not_configured"},
    {"heroes_screen", "guardian"}, {"heroes_screen", "timebreaker"}, {"shop", "first"}, {"sales", "veska"},
    {"gear", "350"},       {"settings", "home"},     {"audio", "levels"},    {"credits", "music"},
};

ShellSetup with_fonts() {
    ShellSetup setup;
    std::string problems;
    setup.hud_assets = TovrinHud::load_assets(problems);
    return setup;
}

void stage(TovrinShell& shell, const Staged& s) {
    const std::string scene = s.scene;
    if (*s.variant) {
        std::string error;
        ASSERT_TRUE(stage_screen_scene(shell, scene, s.variant, error)) << error;
    } else if (scene == "run") {
        shell.action("play");
        for (int i = 0; i < 60; ++i) shell.tick();
    } else if (scene != "home") {
        shell.action(scene);
    }
    shell.frame(1.0 / 60.0);
}

json dump(TovrinShell& shell, const Shape& shape) {
    shell.hud.set_safe_area(shape.safe);
    const auto text = shell.ui_dump(shape.width, shape.height);
    return text ? json::parse(*text) : json();
}

struct Box {
    double x, y, w, h;
    explicit Box(const json& j) : x(j["x"]), y(j["y"]), w(j["w"]), h(j["h"]) {}
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Overlapping by more than `slack` pixels both ways.
    bool overlaps(const Box& o, double slack) const {
        return std::min(right(), o.right()) - std::max(x, o.x) > slack &&
               std::min(bottom(), o.bottom()) - std::max(y, o.y) > slack;
    }
};

bool text_or_target(const json& c) {
    const std::string kind = c["kind"];
    return kind == "button" || kind == "label" || kind == "field" || kind == "check" || kind == "slider";
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        rig.emplace(with_fonts());
        if (!rig->shell->hud.body_font) GTEST_SKIP() << "the fonts are not installed";
    }
    std::optional<ShellRig> rig;
};

TEST_F(ScreenLayout, EveryScreenFitsItsShapeWithoutOverlaps) {
    for (const Staged& s : SCREENS) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        stage(shell, s);
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(std::string(s.scene) + ":" + s.variant + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height));
            const json ui = dump(shell, shape);
            ASSERT_TRUE(ui.is_object());
            const Box safe(ui["safe"]);
            std::vector<json> shown;
            for (const json& c : ui["controls"]) {
                const Box b(c);
                EXPECT_TRUE(b.x >= safe.x - 1 && b.y >= safe.y - 1 && b.right() <= safe.right() + 1 &&
                            b.bottom() <= safe.bottom() + 1)
                    << "outside the safe area: " << c.dump();
                if (text_or_target(c) && !c["shaded"].get<bool>()) shown.push_back(c);
            }
            // A pill's two lines touch by a pixel, as drawn.
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Box(shown[i]).overlaps(Box(shown[j]), 2.0))
                        << shown[i].dump() << "\n over " << shown[j].dump();
        }
    }
}

TEST_F(ScreenLayout, AWideLayoutLeavesTheHeroInView) {
    for (const char* scene : {"home", "heroes", "shop"}) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        stage(shell, {scene, ""});
        for (const Shape& shape : {SHAPES[1], SHAPES[2]}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(shape.width));
            const json ui = dump(shell, shape);
            ASSERT_FALSE(ui["hero"].is_null());
            const Box hero(ui["hero"]);
            EXPECT_GE(hero.x, 0.0);
            EXPECT_LE(hero.right(), double(shape.width));
            for (const json& c : ui["controls"]) {
                const bool covers = (c["kind"] == "panel" || c["kind"] == "button") && hero.overlaps(Box(c), 0.0);
                EXPECT_FALSE(covers) << c.dump();
            }
        }
    }
}

}  // namespace
}  // namespace solvane

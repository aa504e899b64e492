// A HUD with the real fonts on a canvas of a given size, its raised actions recorded, and taps.
#pragma once

#include <gtest/gtest.h>

#include "presentation/hud/tovrin_hud.h"
#include "support/needs.h"

namespace solvane::testing {

struct HudFixture : ::testing::Test {
    std::unique_ptr<TovrinHud> hud;
    std::shared_ptr<Font> display_font, body_font;  // the HUD's own
    std::vector<std::string> actions;

    void SetUp() override {
        std::string problems;
        auto assets = TovrinHud::load_assets(problems);
        if (!assets.display_font || !assets.body_font) SOLVANE_MISSING(problems);
        display_font = assets.display_font;
        body_font = assets.body_font;
        hud = std::make_unique<TovrinHud>(std::move(assets));
        hud->on_action([this](const std::string& id, ClickSound) { actions.push_back(id); });
        resize(1280, 720);
    }
    void resize(int w, int h, ui::Insets safe = {}) {
        hud->set_safe_area(safe);
        hud->layer(w, h);
    }
    void lay_out() { hud->lay_out(); }
    // A tap at a point in canvas units.
    bool tap(glm::vec2 at) {
        AppEvent e;
        e.x = at.x * hud->tree().scale();
        e.y = at.y * hud->tree().scale();
        e.type = AppEvent::Type::POINTER_DOWN;
        const bool taken = hud->handle(e);
        e.type = AppEvent::Type::POINTER_UP;
        hud->handle(e);
        return taken;
    }
    template <class T = ui::Control>
    T* find(const std::string& name) {
        return dynamic_cast<T*>(hud->find(name));
    }
};

}  // namespace solvane::testing

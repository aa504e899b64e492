// An interface tree on a 1280 × 720 canvas with the two kit fonts, and events to drive it.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/tree.h"
#include "platform/window/asset_paths.h"
#include "support/needs.h"

namespace solvane::testing {

struct UiFixture : ::testing::Test {
    ui::Tree tree;
    std::shared_ptr<GlyphAtlas> atlas = std::make_shared<GlyphAtlas>();
    std::shared_ptr<Font> body;

    void SetUp() override {
        const std::string path = font_file(FontFamily::NUNITO);
        if (path.empty()) SOLVANE_MISSING("fonts not installed");
        std::string error;
        body = Font::load(path, 750.0f, font_file(FontFamily::SYMBOLS), error, atlas);
        ASSERT_TRUE(body) << error;
        tree.atlas = atlas;
        tree.resize(1280, 720);
    }

    static AppEvent pointer(AppEvent::Type type, glm::vec2 at, long long id = 0) {
        AppEvent e;
        e.type = type;
        e.x = at.x;
        e.y = at.y;
        e.pointer = id;
        return e;
    }
    // A tap at a point in canvas units (the canvas is 1:1 with pixels at 1280 × 720).
    bool tap(glm::vec2 at) {
        const bool down = tree.handle(pointer(AppEvent::Type::POINTER_DOWN, at));
        tree.handle(pointer(AppEvent::Type::POINTER_UP, at));
        return down;
    }
    static AppEvent key(Key k, bool shift = false, bool ctrl = false) {
        AppEvent e;
        e.type = AppEvent::Type::KEY_DOWN;
        e.key = k;
        e.shift = shift;
        e.ctrl = ctrl;
        return e;
    }
    static AppEvent text(AppEvent::Type type, const std::string& t) {
        AppEvent e;
        e.type = type;
        e.text = t;
        return e;
    }
};

}  // namespace solvane::testing

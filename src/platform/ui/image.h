// A picture scaled to fit its rectangle with its aspect kept, centred.
#pragma once

#include "platform/gfx/texture.h"
#include "platform/ui/control.h"

namespace solvane::ui {

class Image : public Control {
public:
    explicit Image(TextureRef texture) : texture(std::move(texture)) { mouse_filter = MouseFilter::IGNORE; }
    TextureRef texture;
    Color tint = Color::hex(0xffffff);

    void draw(Painter& painter) override;
};

}  // namespace solvane::ui

// One diagnostic scene of the gallery: a scene with its per-tick and per-frame updates.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/scene.h"
#include "platform/input/keys.h"

namespace solvane {

class GalleryScene {
public:
    virtual ~GalleryScene() = default;
    virtual void tick() {}                       // 60 a second
    virtual void frame(double /*seconds*/) {}    // once a frame, before drawing
    virtual void key(Key /*key*/) {}             // a key went down
    virtual double haze() const { return 0.0; }  // how clouded the view is, 0 to 1
    Scene scene;
    std::vector<Label*> screen_labels;  // drawn over everything; positions and heights in pixels
};

}  // namespace solvane

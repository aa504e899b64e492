// One thing the game window can show: a scene with its per-tick and per-frame updates.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/scene.h"
#include "platform/input/keys.h"

namespace solvane {

class GameScene {
public:
    virtual ~GameScene() = default;
    virtual void tick() {}                       // 60 a second
    virtual void frame(double /*seconds*/) {}    // once a frame, before drawing
    virtual void key(Key /*key*/) {}             // a key went down
    virtual void drag(float /*dx*/, float /*dy*/) {}  // the pointer moved this far while held, in pixels
    virtual double haze() const { return 0.0; }  // how clouded the view is, 0 to 1
    // What the sound follows: whether a run is on, a count of runs begun, and the names of
    // the run events since the loop last took them.
    virtual bool in_run() const { return false; }
    int runs_started = 0;
    std::vector<std::string> sound_events;
    Scene scene;
    std::vector<Label*> screen_labels;  // drawn over everything; positions and heights in pixels
};

}  // namespace solvane

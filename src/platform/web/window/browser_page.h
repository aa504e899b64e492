// The page around the game in a browser: the screen kept awake while a run plays, the notice of a
// new build shown once at home, the browser's safe-area insets (a notch, rounded corners), and the
// page going out of sight, which is told at once: a hidden page gets no more frames to tell it in.
#pragma once

#include <functional>
#include <optional>

#include "platform/ui/geometry.h"

namespace solvane {

class BrowserPage {
public:
    // `hidden` is called as soon as the page is hidden (a phone's home button, another tab).
    explicit BrowserPage(std::function<void()> hidden);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Once a frame: whether the home screen is shown and whether a run is playing. A playing run
    // holds a screen wake lock; at home a new build waiting in the cache is announced, once.
    void show(bool at_home, bool running);
    // The insets in CSS pixels when they changed since the last call (the first call always tells).
    std::optional<ui::Insets> changed_safe_area();
    // Where the interface lays itself out (drawable pixels), for the page's tests to see.
    void show_safe_rect(const ui::Rect& rect);
    // The size the last frame's 3D picture was drawn at (drawable pixels; smaller than the canvas
    // where Smooth saves pixels), for the page's tests and measurements.
    void show_scene_size(int width, int height);
    // The page's notice of a hidden page, for the page's script.
    void page_hidden() { hidden_(); }

private:
    std::function<void()> hidden_;
    bool at_home_ = false;
    bool running_ = false;
    std::optional<ui::Insets> safe_area_;
    ui::Rect safe_rect_;
    int scene_width_ = 0, scene_height_ = 0;
};

}  // namespace solvane

// A phone's services as a browser offers them: buzzes through navigator.vibrate, copying through
// the asynchronous clipboard, the share sheet through the Web Share API, and whether the screen is
// touched rather than clicked.
#pragma once

#include <string>

#include "platform/device/clipboard.h"
#include "platform/device/sharing.h"
#include "platform/device/vibration.h"

namespace solvane {

// A phone's or tablet's browser: a coarse pointer that is a finger.
bool touch_screen();

// The dots per inch of a canvas drawn at `canvas_pixels_per_css_pixel` on a touch screen, whose
// browser lays a page out in CSS pixels of about 1/160 inch (an Android dp, an iOS point); 0 off
// a touch screen, where a CSS pixel's size on the glass is anyone's guess. SDL knows no display
// DPI in a browser.
float touch_screen_dpi(float canvas_pixels_per_css_pixel);

// Silently nothing where the browser cannot vibrate (most desktops, iOS).
class BrowserVibration final : public Vibration {
public:
    void vibrate(int milliseconds) override;
};

// The text goes to the system clipboard in the background; the page cannot read the clipboard
// back without asking, so `text` gives what was last copied or pasted into the page.
class BrowserClipboard final : public Clipboard {
public:
    BrowserClipboard();
    ~BrowserClipboard() override;
    BrowserClipboard(const BrowserClipboard&) = delete;
    BrowserClipboard& operator=(const BrowserClipboard&) = delete;

    bool set_text(const std::string& text, std::string& error) override;
    std::string text() override;
};

// The browser's share sheet, where it has one for text (most phones); a share that fails for any
// reason but the player closing the sheet goes to the clipboard.
class BrowserSharing final : public Sharing {
public:
    bool share(const std::string& title, const std::string& text, std::string& error) override;
};

}  // namespace solvane

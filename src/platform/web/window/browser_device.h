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

// Stand-ins for the device services: they remember what the game asked of them.
#pragma once

#include <string>
#include <vector>

#include "platform/device/clipboard.h"
#include "platform/device/sharing.h"
#include "platform/device/vibration.h"
#include "platform/device/web_browser.h"

namespace solvane::testing {

struct FakeClipboard final : Clipboard {
    std::string copied;
    bool refuses = false;
    bool set_text(const std::string& text, std::string& error) override {
        if (refuses) {
            error = "the clipboard refused the text";
            return false;
        }
        copied = text;
        return true;
    }
    std::string text() override { return copied; }
};

// Opens nothing; keeps each address the game would have opened, after the same check as the real one.
struct FakeWebBrowser final : WebBrowser {
    std::vector<std::string> opened;
    bool open(const std::string& address, std::string& error) override {
        if (!safe_web_address(address)) {
            error = "not a plain http or https address, so it is not opened";
            return false;
        }
        opened.push_back(address);
        return true;
    }
};

// A share sheet when `offered`; keeps what it was given.
struct FakeSharing final : Sharing {
    bool offered = false;
    std::string title, text;
    bool share(const std::string& sheet_title, const std::string& shared, std::string& error) override {
        if (!offered) {
            error = "no share sheet here";
            return false;
        }
        title = sheet_title;
        text = shared;
        return true;
    }
};

struct FakeVibration final : Vibration {
    std::vector<int> buzzes;
    void vibrate(int milliseconds) override { buzzes.push_back(milliseconds); }
};

}  // namespace solvane::testing

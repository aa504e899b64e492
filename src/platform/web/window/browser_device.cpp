/*
 * Bridges the device services to the page's JavaScript: the C++ methods call small script
 * functions that feature-test the browser before using it. Copying and sharing finish in the
 * background, so a true result says only that the request was made; a later refusal never reaches
 * the caller. Copies and pastes meet in Module.solvaneClipboard, which is what reading the
 * clipboard returns.
 */
#include "platform/web/window/browser_device.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace solvane {
namespace {

EM_JS(int, coarse_pointer, (), {
    return navigator.maxTouchPoints > 0 && matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

EM_JS(void, buzz, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// The handler is kept on Module because removeEventListener needs the very same function object to
// take it off again.
EM_JS(void, listen_for_pastes, (), {
    Module.solvaneClipboard = "";
    Module.solvanePasted = function(event) {
        var text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
        // A paste without plain text, such as an image, leaves the last text in place.
        if (text) Module.solvaneClipboard = text;
    };
    document.addEventListener("paste", Module.solvanePasted);
});

EM_JS(void, stop_listening_for_pastes, (), {
    document.removeEventListener("paste", Module.solvanePasted);
    delete Module.solvanePasted;
});

// False without the asynchronous clipboard (a page not served over HTTPS).
EM_JS(int, copy_text, (const char* text), {
    var copied = UTF8ToString(text);
    Module.solvaneClipboard = copied;
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(copied).catch(function(error) {
        console.warn("the clipboard did not take the text:", error.message);
    });
    return 1;
});

// False where the browser has no share sheet for a text.
EM_JS(int, open_share_sheet, (const char* title, const char* text), {
    var shared = { title: UTF8ToString(title), text: UTF8ToString(text) };
    if (!navigator.share || (navigator.canShare && !navigator.canShare(shared))) return 0;
    navigator.share(shared).catch(function(error) {
        if (error.name === "AbortError" || !navigator.clipboard) return;  // the player closed the sheet
        navigator.clipboard.writeText(shared.text).catch(function() {});
    });
    return 1;
});

// The text crosses to C++ as a malloc'd UTF-8 copy with one byte more for the terminator; the
// caller must free it.
EM_JS(char*, copied_text, (), {
    var text = Module.solvaneClipboard || "";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

}  // namespace

bool touch_screen() { return coarse_pointer() != 0; }

float touch_screen_dpi(float canvas_pixels_per_css_pixel) {
    constexpr float CSS_PIXELS_PER_INCH_ON_A_PHONE = 160.0f;
    // At 3 canvas pixels per CSS pixel a touch screen gives 160 * 3 = 480.
    return touch_screen() ? CSS_PIXELS_PER_INCH_ON_A_PHONE * canvas_pixels_per_css_pixel : 0.0f;
}

void BrowserVibration::vibrate(int milliseconds) {
    if (milliseconds > 0) buzz(milliseconds);
}

BrowserClipboard::BrowserClipboard() { listen_for_pastes(); }

BrowserClipboard::~BrowserClipboard() { stop_listening_for_pastes(); }

bool BrowserClipboard::set_text(const std::string& text, std::string& error) {
    // Even when this fails, copy_text has already kept the text for text() to return.
    if (copy_text(text.c_str()) != 0) return true;
    error = "this browser gives the page no clipboard";
    return false;
}

bool BrowserSharing::share(const std::string& title, const std::string& text, std::string& error) {
    if (open_share_sheet(title.c_str(), text.c_str()) != 0) return true;
    error = "this browser has no share sheet";
    return false;
}

std::string BrowserClipboard::text() {
    const std::unique_ptr<char, decltype(&std::free)> text(copied_text(), &std::free);
    return text.get();
}

}  // namespace solvane

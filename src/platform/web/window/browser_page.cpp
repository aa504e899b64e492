/*
 * Keeps the page in step with the game: the per-frame calls compare their values with those last
 * seen and mostly cross into JavaScript only on a change. The wake lock's state lives on Module,
 * since the browser grants and releases it asynchronously. News of a hidden page travels the other
 * way, from the page's listener through an exported C function to the callback given at
 * construction.
 */
#include "platform/web/window/browser_page.h"

#include <emscripten.h>

namespace solvane {
namespace {

// The listener holds the bare address of the BrowserPage, so it must be removed before that object
// goes.
EM_JS(void, listen_for_hiding, (void* page), {
    Module.solvanePageHidden = function() { if (document.hidden) Module._solvane_page_hidden(page); };
    document.addEventListener("visibilitychange", Module.solvanePageHidden);
});

EM_JS(void, stop_listening, (), {
    document.removeEventListener("visibilitychange", Module.solvanePageHidden);
    delete Module.solvanePageHidden;
});

// The lock is asked for once a run starts and let go when it stops; the browser lets it go by
// itself while the page is hidden, and a run paused meanwhile asks again when it resumes.
EM_JS(void, keep_awake, (int running), {
    Module.solvaneRunning = !!running;
    var held = Module.solvaneWakeLock;
    if (!running) {
        // While a request is pending the slot holds the string "asking", which has nothing to
        // release; clearing the slot tells the pending request that its lock is no longer wanted.
        if (held && held !== "asking") held.release().catch(function() {});
        Module.solvaneWakeLock = null;
        return;
    }
    if (held || !navigator.wakeLock) return;
    Module.solvaneWakeLock = "asking";
    navigator.wakeLock.request("screen").then(function(lock) {
        // The run stopped before the lock came, or another request has filled the slot: this lock
        // is given straight back, or nothing would ever release it.
        if (Module.solvaneWakeLock !== "asking") { lock.release().catch(function() {}); return; }
        Module.solvaneWakeLock = lock;
        lock.addEventListener("release", function() {
            // A late release of an old lock must not clear a newer one.
            if (Module.solvaneWakeLock === lock) Module.solvaneWakeLock = null;
        });
    }).catch(function(error) {
        if (Module.solvaneWakeLock === "asking") Module.solvaneWakeLock = null;
        console.warn("the screen may sleep during a run:", error.message);
    });
});

// The shown flag is set only once a new build is waiting, so calls before that do not use up the
// one notice.
EM_JS(void, show_home, (int at_home), {
    Module.solvaneAtHome = !!at_home;
    if (!at_home || !Module.solvaneNewBuild || Module.solvaneNewBuildShown) return;
    Module.solvaneNewBuildShown = true;
    var notice = document.getElementById("notice");
    if (!notice) return;
    notice.textContent = "A new version of Solvane is ready: reload the page to play it.";
    notice.hidden = false;
    setTimeout(function() { notice.hidden = true; }, 8000);
});

// Left, top, right, bottom, from the padding the page's style gives its safe-area element.
EM_JS(void, read_safe_area, (float* insets), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
    for (var i = 0; i < 4; ++i) HEAPF32[(insets >> 2) + i] = style ? parseFloat(style[sides[i]]) || 0 : 0;
});

EM_JS(void, publish_safe_rect, (float x, float y, float w, float h), { Module.solvaneSafeRect = [x, y, w, h]; });

EM_JS(void, publish_scene_size, (int w, int h), { Module.solvaneSceneSize = [w, h]; });

}  // namespace

// Exported by name so that the page's script can call it as Module._solvane_page_hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void solvane_page_hidden(void* page) { static_cast<BrowserPage*>(page)->page_hidden(); }

BrowserPage::BrowserPage(std::function<void()> hidden) : hidden_(std::move(hidden)) { listen_for_hiding(this); }

BrowserPage::~BrowserPage() {
    stop_listening();
    // Also withdraws a request still pending.
    keep_awake(0);
}

void BrowserPage::show(bool at_home, bool running) {
    if (running != running_) keep_awake(running);
    // Repeated on every frame at home, because a new build may become ready while the player is
    // already there.
    if (at_home != at_home_ || at_home) show_home(at_home);
    at_home_ = at_home;
    running_ = running;
}

std::optional<ui::Insets> BrowserPage::changed_safe_area() {
    float sides[4] = {};
    read_safe_area(sides);
    const ui::Insets now{sides[0], sides[1], sides[2], sides[3]};
    // Empty before the first call, so that call reports the insets even when all are 0.
    if (safe_area_ && safe_area_->left == now.left && safe_area_->top == now.top && safe_area_->right == now.right &&
        safe_area_->bottom == now.bottom)
        return std::nullopt;
    safe_area_ = now;
    return now;
}

void BrowserPage::show_safe_rect(const ui::Rect& rect) {
    if (rect.x == safe_rect_.x && rect.y == safe_rect_.y && rect.w == safe_rect_.w && rect.h == safe_rect_.h) return;
    safe_rect_ = rect;
    publish_safe_rect(rect.x, rect.y, rect.w, rect.h);
}

void BrowserPage::show_scene_size(int width, int height) {
    if (width == scene_width_ && height == scene_height_) return;
    scene_width_ = width;
    scene_height_ = height;
    publish_scene_size(width, height);
}

}  // namespace solvane

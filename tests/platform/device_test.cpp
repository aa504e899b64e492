/*
 * Checks the layer between the game and the operating system: which web addresses may be handed to
 * a browser, whether copied text comes back unchanged, and how window notices become a departure
 * or a return. The address rule is tried first as a plain function, then through the browser
 * object, which has to refuse and give its reason. The presence test feeds one object a run of
 * notices in order, since each answer depends on the notices before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/clipboard.h"
#include "platform/device/web_browser.h"
#include "platform/window/app_presence.h"
#include "support/needs.h"

namespace solvane {
namespace {

TEST(Device, OnlyPlainWebAddressesOpen) {
    struct Case { const char* address; bool safe; };
    for (const Case& c : {Case{"https://creativecommons.org/licenses/by/4.0/", true},
                          {"http://127.0.0.1:8443/get", true},
                          {"HTTPS://example.org", true},
                          {"https://example.org?q=a%20b#top", true},
                          {"https://", false},
                          {"https:///path", false},
                          {"https://trusted.example@elsewhere.example/", false},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"intent://scan/#Intent;end", false},
                          {"example.org", false},
                          {"https://example.org/a b", false},
                          {"https://example.org/\n--flag", false},
                          {"https://example.org/\"onload", false},
                          {"https://exämple.org/", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(safe_web_address(c.address), c.safe);
    }
}

TEST(Device, AnUnsafeAddressNeverReachesTheSystem) {
    SdlWebBrowser browser;
    std::string error;
    EXPECT_FALSE(browser.open("file:///etc/passwd", error));
    EXPECT_EQ(error, "not a plain http or https address, so it is not opened");
}

TEST(Device, TheClipboardKeepsWhatWasCopied) {
    if (!std::getenv("DISPLAY")) SOLVANE_MISSING("no display, so no clipboard");
    SdlClipboard clipboard;
    std::string error;
    const std::string message = "Can you beat my 512 in Solvane? Standard\nhttps://example.org/play?mode=0";
    ASSERT_TRUE(clipboard.set_text(message, error)) << error;
    EXPECT_EQ(clipboard.text(), message);
}

TEST(Device, OneTripAwayPausesOnceAndReturnsOnce) {
    using T = AppEvent::Type;
    using C = AppPresence::Change;
    // One change is expected for each notice. The first FOCUS_LOST or BACKGROUND gives LEFT, and
    // only FOCUS_GAINED gives RETURNED, so a FOREGROUND without focus still gives NONE.
    struct Case { const char* name; std::vector<T> notices; std::vector<C> changes; };
    const Case cases[] = {
        {"a phone sent to the background", {T::FOCUS_LOST, T::BACKGROUND, T::FOREGROUND, T::FOCUS_GAINED},
         {C::LEFT, C::NONE, C::NONE, C::RETURNED}},
        {"a window that only loses focus", {T::FOCUS_LOST, T::FOCUS_GAINED}, {C::LEFT, C::RETURNED}},
        {"minimised and restored", {T::BACKGROUND, T::FOCUS_LOST, T::FOREGROUND, T::FOCUS_GAINED},
         {C::LEFT, C::NONE, C::NONE, C::RETURNED}},
        {"restored without its notice", {T::BACKGROUND, T::FOCUS_LOST, T::FOCUS_GAINED},
         {C::LEFT, C::NONE, C::RETURNED}},
        {"back in the foreground but not yet focused", {T::BACKGROUND, T::FOCUS_LOST, T::FOREGROUND},
         {C::LEFT, C::NONE, C::NONE}},
        {"notices repeated", {T::FOCUS_LOST, T::FOCUS_LOST, T::FOCUS_GAINED, T::FOCUS_GAINED},
         {C::LEFT, C::NONE, C::RETURNED, C::NONE}},
        {"other events", {T::RESIZED, T::KEY_DOWN}, {C::NONE, C::NONE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Presence remembers whether the player is away, so each case starts with a new object.
        AppPresence presence;
        std::vector<C> changes;
        for (T type : c.notices) {
            AppEvent event;
            event.type = type;
            changes.push_back(presence.handle(event));
        }
        EXPECT_EQ(changes, c.changes);
    }
}

}  // namespace
}  // namespace solvane

/*
 * Builds Preferences from parsed JSON and checks both directions: setters change only their own
 * keys in the document handed back, and getters replace a value of the wrong type or range instead
 * of failing.
 */
#include <gtest/gtest.h>

#include "infrastructure/local_profile/preferences.h"

namespace solvane {
namespace {

using Document = Preferences::Document;

// A save from a newer build may hold choices this one does not know; changing one it does
// know must not drop them.
TEST(Preferences, AChangeKeepsKeysThisBuildDoesNotKnow) {
    Preferences prefs(Document::parse(R"({"sound":true,"left_handed":true,"theme":{"hue":3}})"));
    prefs.set_on("sound", false);
    prefs.set_level("music_volume", 0.4);
    prefs.choose_text_size(125);
    prefs.set_graphics("smooth");
    const Document& saved = prefs.document();
    EXPECT_EQ(saved["left_handed"], true);
    EXPECT_EQ(saved["theme"], Document::parse(R"({"hue":3})"));
    EXPECT_EQ(saved["sound"], false);
    EXPECT_EQ(saved["text_size_offered"], true);
}

TEST(Preferences, WhatCannotBeReadTakesTheFreshProfilesValue) {
    struct Case { const char* stored; bool sound; double music; bool size_known; std::string graphics; };
    // A volume of the right type is clamped, so 2.5 gives 1.0 and -1 gives 0.0, while a wrong type
    // gives the fresh 0.55. A text size must be a whole number: 1.5 is none, and 99999999999 is
    // above the 2147483647 a 32-bit int holds.
    for (const Case& c : {Case{R"({})", true, 0.55, false, ""},
                          {R"([true])", true, 0.55, false, ""},
                          {R"({"sound":"no","music_volume":"loud","text_size":1.5,"graphics":7})", true, 0.55, false, ""},
                          {R"({"sound":false,"music_volume":2.5,"text_size":125,"graphics":"sharp"})", false, 1.0, true,
                           "sharp"},
                          {R"({"music_volume":-1,"text_size":99999999999})", true, 0.0, false, ""}}) {
        SCOPED_TRACE(c.stored);
        const Preferences prefs(Document::parse(c.stored));
        EXPECT_EQ(prefs.on("sound"), c.sound);
        EXPECT_DOUBLE_EQ(prefs.level("music_volume"), c.music);
        EXPECT_EQ(prefs.text_size().has_value(), c.size_known);
        EXPECT_EQ(prefs.graphics(), c.graphics);
        // An unknown switch reads as off, even when the stored value is a list.
        EXPECT_FALSE(prefs.on("no_such_switch"));
    }
}

}  // namespace
}  // namespace solvane

/*
 * Checks the text form of input scripts: how each kind of line becomes a ScriptStep, how bad lines
 * are refused, and how screenshot names are kept within a folder. parse_script() gives the list of
 * steps or nothing, and on failure fills the error string with the line number and reason.
 * keep_screenshots_in() is a second pass over parsed steps that rewrites their file names in
 * place, so it relies on parsing having succeeded.
 */
#include <gtest/gtest.h>

#include "presentation/shell/input_script.h"

namespace solvane {
namespace {

using Kind = ScriptStep::Kind;

// For sources that should be valid: a failure is reported with the parser's message, and the empty
// list lets the caller's own size check stop the test.
std::vector<ScriptStep> parse(std::string_view source) {
    std::string error;
    auto steps = parse_script(source, error);
    EXPECT_TRUE(steps) << error;
    return steps ? *steps : std::vector<ScriptStep>{};
}

TEST(InputScript, ReadsEveryStep) {
    const auto steps = parse(
        "# a run and a sign-up\n"
        "\n"
        "0 key Left\n"
        "  100 key return   # Enter, in SDL's name\n"
        "200 tap 640 360.5\n"
        "250 swipe 600 400 800 410 120\n"
        "300 press play\n"
        "300 press \"I’m 18 or older\"\n"
        "400 type Runner 7\n"
        "410 type \"  # spaced\"\n"
        "500 wait-for RESULT 0 saved 3000\n"
        "550 wait-shown \"Ravu K\" 4000\n"
        "560 wait-shown ranked_rewind 100\n"
        "600 screenshot \"shots/end of run.png\"\r\n"
        "700 quit");
    ASSERT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps[0].kind, Kind::KEY);
    EXPECT_EQ(steps[0].key, Key::LEFT);
    EXPECT_EQ(steps[0].line, 3);
    // The name is accepted in lower case, and the comment after it is cut off.
    EXPECT_EQ(steps[1].key, Key::ENTER);
    EXPECT_EQ(steps[1].at_ms, 100);
    EXPECT_EQ(steps[2].kind, Kind::TAP);
    EXPECT_EQ(steps[2].from, glm::vec2(640.0f, 360.5f));
    EXPECT_EQ(steps[3].kind, Kind::SWIPE);
    EXPECT_EQ(steps[3].from, glm::vec2(600.0f, 400.0f));
    EXPECT_EQ(steps[3].to, glm::vec2(800.0f, 410.0f));
    EXPECT_EQ(steps[3].ms, 120);
    EXPECT_EQ(steps[4].kind, Kind::PRESS);
    EXPECT_EQ(steps[4].text, "play");
    // The quoted flag is what later separates an action id from a control's visible text, so it
    // must survive parsing.
    EXPECT_FALSE(steps[4].quoted);
    EXPECT_EQ(steps[5].text, "I’m 18 or older");
    EXPECT_TRUE(steps[5].quoted);
    EXPECT_EQ(steps[6].kind, Kind::TYPE);
    // Unquoted text to type may hold spaces and runs on to the end of the line.
    EXPECT_EQ(steps[6].text, "Runner 7");
    // Quotes keep leading spaces and turn # into an ordinary character instead of the start of a
    // comment.
    EXPECT_EQ(steps[7].text, "  # spaced");
    EXPECT_EQ(steps[8].kind, Kind::WAIT_FOR);
    // The last word is the time-out and all words before it form the text, so the 0 here belongs
    // to the text and 3000 does not.
    EXPECT_EQ(steps[8].text, "RESULT 0 saved");
    EXPECT_EQ(steps[8].ms, 3000);
    EXPECT_EQ(steps[9].kind, Kind::WAIT_SHOWN);
    EXPECT_EQ(steps[9].text, "Ravu K");
    EXPECT_TRUE(steps[9].quoted);
    EXPECT_EQ(steps[9].ms, 4000);
    EXPECT_EQ(steps[10].text, "ranked_rewind");
    EXPECT_FALSE(steps[10].quoted);
    EXPECT_EQ(steps[11].kind, Kind::SCREENSHOT);
    // This line ends in a carriage return and a newline; the former must not become part of the
    // line's last word.
    EXPECT_EQ(steps[11].text, "shots/end of run.png");
    EXPECT_EQ(steps[12].kind, Kind::QUIT);
    EXPECT_EQ(steps[12].line, 15);
}

// Every case stops at its first bad line with one message. Times may repeat, as the two presses at
// 300 ms in the test above do, but may not go back, and blank or comment lines between two steps
// do not reset that check.
TEST(InputScript, ABadLineIsNamedWithItsNumber) {
    struct Case { const char* source; const char* error; };
    // Some cases sit at an edge. A lone 3000 after wait-for is read as neither a text nor a
    // time-out on its own, 1e999 is too large for a position, and a closing quote must be followed
    // by a space or the line's end.
    for (const Case& c : {
             Case{"0 key Left\n10 key Foo", "line 2: unknown key \"Foo\""},
             {"key Left", "line 1: a line starts with its time in whole milliseconds, not \"key\""},
             {"-5 quit", "line 1: a line starts with its time in whole milliseconds, not \"-5\""},
             {"1.5 quit", "line 1: a line starts with its time in whole milliseconds, not \"1.5\""},
             {"100 quit\n\n# later\n50 quit", "line 4: the time 50 ms comes before the line above (100 ms)"},
             {"10", "line 1: a step follows the time"},
             {"10 jump", "line 1: unknown step \"jump\" (key, tap, swipe, press, type, wait-for, wait-shown, screenshot or quit)"},
             {"10 key", "line 1: \"key\" takes one key name, as in \"key Left\""},
             {"10 tap 5", "line 1: \"tap\" takes x and y in window pixels"},
             {"10 tap 5 -1", "line 1: \"-1\" is not a position in window pixels"},
             {"10 tap 5 1e999", "line 1: \"1e999\" is not a position in window pixels"},
             {"10 swipe 1 2 3 4", "line 1: \"swipe\" takes x1 y1 x2 y2 and a duration in ms"},
             {"10 swipe 1 2 3 4 fast", "line 1: \"fast\" is not a duration in whole milliseconds"},
             {"10 press", "line 1: \"press\" takes an action id or a control's text in double quotes"},
             {"10 press \"\"", "line 1: \"press\" needs a target that is not empty"},
             {"10 press \"Password", "line 1: a double quote is not closed"},
             {"10 press \"Pass\"word", "line 1: a closing double quote must end its word"},
             {"10 type", "line 1: \"type\" takes the text to type"},
             {"10 type \"a\" b", "line 1: a quoted text to type must stand alone"},
             {"10 wait-for 3000", "line 1: \"wait-for\" takes a text and a time-out in ms"},
             {"10 wait-for BOOT soon", "line 1: \"soon\" is not a time-out in whole milliseconds"},
             {"10 wait-shown play", "line 1: \"wait-shown\" takes an action id or a control's text in double quotes, and a time-out in ms"},
             {"10 wait-shown \"\" 100", "line 1: \"wait-shown\" needs a target that is not empty"},
             {"10 wait-shown play soon", "line 1: \"soon\" is not a time-out in whole milliseconds"},
             {"10 screenshot a.png b.png", "line 1: \"screenshot\" takes one file name"},
             {"10 quit now", "line 1: \"quit\" takes nothing after it"},
         }) {
        SCOPED_TRACE(c.source);
        std::string error;
        // The result holds a value only on success, so a refused script yields no partial list of
        // steps.
        EXPECT_FALSE(parse_script(c.source, error));
        EXPECT_EQ(error, c.error);
    }
}

// SDL calls the Enter key Return, so that is the name a script uses.
TEST(InputScript, KeyNamesAreSdlsInAnyCase) {
    struct Case { const char* name; Key key; };
    for (const Case& c : {Case{"Left", Key::LEFT}, {"RIGHT", Key::RIGHT}, {"up", Key::UP}, {"Down", Key::DOWN},
                          {"Space", Key::SPACE}, {"Return", Key::ENTER}, {"Escape", Key::ESCAPE}, {"a", Key::A},
                          {"D", Key::D}, {"W", Key::W}, {"s", Key::S}}) {
        SCOPED_TRACE(c.name);
        const auto steps = parse(std::string("0 key ") + c.name);
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0].key, c.key);
    }
    // An empty source is a valid script with no steps, not an error.
    EXPECT_TRUE(parse("").empty());
}

// A script from a page address writes its screenshots only beside one another in one folder:
// a name that reaches into another folder (the saves) is refused with its line.
TEST(InputScript, ScreenshotsFromOutsideStayInTheirFolder) {
    // The key step between the two screenshots shows that only screenshot steps have their text
    // changed. A space in the name is allowed.
    auto steps = parse("0 screenshot home.png\n10 key Left\n20 screenshot \"end of run.png\"");
    std::string error;
    ASSERT_TRUE(keep_screenshots_in(steps, "/tmp", error)) << error;
    EXPECT_EQ(steps[0].text, "/tmp/home.png");
    EXPECT_EQ(steps[1].text, "");
    EXPECT_EQ(steps[2].text, "/tmp/end of run.png");

    struct Case { const char* source; const char* error; };
    // The names . and .. hold no slash but still point at a folder, so looking for slashes alone
    // would let them through.
    for (const Case& c : {
             Case{"0 screenshot /data/solvane/tovrin_run.json",
                  "line 1: a screenshot here is a plain file name, not \"/data/solvane/tovrin_run.json\""},
             {"0 key Left\n5 screenshot ../data/x.png", "line 2: a screenshot here is a plain file name, not \"../data/x.png\""},
             {"0 screenshot ..", "line 1: a screenshot here is a plain file name, not \"..\""},
             {"0 screenshot .", "line 1: a screenshot here is a plain file name, not \".\""},
         }) {
        SCOPED_TRACE(c.source);
        auto bad = parse(c.source);
        // The string is shared by all cases, so it is emptied to keep an earlier message from
        // passing for this one.
        error.clear();
        EXPECT_FALSE(keep_screenshots_in(bad, "/tmp", error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace solvane

// Scripted play: a text file of timed input lines that the game plays as if a player pressed,
// touched and typed them, for tests and for anyone checking a build. One step per line:
//   <ms> key <NAME> | tap <x> <y> | swipe <x1> <y1> <x2> <y2> <duration ms> | press <action id>
//   <ms> press "<control text or hint>" | type <text> | wait-for <text> <timeout ms>
//   <ms> wait-shown <action id> | "<control text or hint>" <timeout ms> | screenshot <file> | quit
// Times are game-clock milliseconds from the start and never go back. A word starting with #
// outside double quotes begins a comment; double quotes keep spaces and # in a text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/keys.h"

namespace solvane {

struct ScriptStep {
    enum class Kind { KEY, TAP, SWIPE, PRESS, TYPE, WAIT_FOR, WAIT_SHOWN, SCREENSHOT, QUIT };
    Kind kind = Kind::QUIT;
    int line = 0;             // in the file, from 1, for messages
    std::int64_t at_ms = 0;
    Key key = Key::UNKNOWN;   // KEY
    glm::vec2 from{0.0f};     // TAP, SWIPE: window pixels
    glm::vec2 to{0.0f};       // SWIPE
    std::int64_t ms = 0;      // SWIPE: its duration; WAIT_FOR, WAIT_SHOWN: its time-out
    std::string text;         // PRESS and WAIT_SHOWN target, TYPE text, WAIT_FOR text, SCREENSHOT file
    bool quoted = false;      // PRESS, WAIT_SHOWN: the target is a control's text or hint, not an action id
};

// The steps of `source`, or nothing with "line N: what is wrong" in `error`.
std::optional<std::vector<ScriptStep>> parse_script(std::string_view source, std::string& error);

// For a script that came from outside (a page address): each screenshot must be a plain file
// name and is saved in `folder`, so no step writes over a save or anything else. False with
// "line N: what is wrong" in `error` for a name with a folder in it.
bool keep_screenshots_in(std::vector<ScriptStep>& steps, const std::string& folder, std::string& error);

}  // namespace solvane

// Where a player can get help, named in plain words: the clinic nurse, a school counsellor and
// the free child line. The line's number comes from the project settings, so a school or a
// country can set its own; 116 (South Africa, Zimbabwe and many neighbours) when none is set.
#pragma once

#include <string>
#include <string_view>

namespace solvane {

inline constexpr const char* CHILD_LINE_SETTING = "help/child_line";
inline constexpr const char* DEFAULT_CHILD_LINE = "116";

// The number to name from the setting's text: the default when unset, none for "none" or
// "off" (a country without a free line). Anything that is not a phone number names the default
// and leaves a line in `problem`.
std::string child_line_number(std::string_view setting, std::string& problem);

// "Get help: …", naming the child line only when there is a number.
std::string help_line(std::string_view child_line);

}  // namespace solvane

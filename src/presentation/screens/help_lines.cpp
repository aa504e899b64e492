/*
 * Reads the child line setting into a number, then puts the number into the help sentence. An
 * empty number passes between the two steps as the sign that no line should be named.
 */
#include "presentation/screens/help_lines.h"

#include <algorithm>
#include <cctype>

namespace solvane {

namespace {

constexpr std::size_t LONGEST_NUMBER = 20;

bool lower_equals(std::string_view text, std::string_view word) {
    // Sizes are compared first because equal reads as many characters of the word as the text has.
    // Only the text is lowered, so the word must be given in lower case: "OFF" matches "off".
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

bool phone_number(std::string_view text) {
    const bool allowed = std::all_of(text.begin(), text.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) || ch == ' ' || ch == '+' || ch == '-';
    });
    // Without a digit, text such as "+ -" would pass as a number.
    const bool digits = std::any_of(text.begin(), text.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
    return allowed && digits && text.size() <= LONGEST_NUMBER;
}

}  // namespace

// The problem text is written only when the setting is refused; otherwise it keeps what it held.
// "call us" is refused for its letters.
std::string child_line_number(std::string_view setting, std::string& problem) {
    if (setting.empty()) return DEFAULT_CHILD_LINE;
    if (lower_equals(setting, "none") || lower_equals(setting, "off")) return {};
    if (phone_number(setting)) return std::string(setting);
    problem = std::string(CHILD_LINE_SETTING) + " is not a phone number; the game names " + DEFAULT_CHILD_LINE + " instead.";
    return DEFAULT_CHILD_LINE;
}

std::string help_line(std::string_view child_line) {
    if (child_line.empty()) return "Get help: talk to the clinic nurse or a school counsellor.";
    return "Get help: talk to the clinic nurse or a school counsellor, or call Childline free on " +
           std::string(child_line) + ".";
}

}  // namespace solvane

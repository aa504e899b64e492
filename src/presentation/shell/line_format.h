// printf-style formatting into a text, for the diagnostic lines and the HUD's short texts.
#pragma once

#include <cstdio>
#include <string>

namespace solvane {

template <class... Values>
std::string format_line(const char* pattern, Values... values) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

}  // namespace solvane

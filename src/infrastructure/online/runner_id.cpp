/*
 * Tests the form of a Runner ID and turns one into its login address; crew_email converts whatever
 * it is given, without checking it.
 */
#include "infrastructure/online/runner_id.h"

#include <algorithm>
#include <cctype>

namespace solvane {

bool is_runner_id(const std::string& text) {
    // The length test comes first, so `begin() + 3` stays inside the string.
    return text.size() == 15 && text.compare(0, 3, "SV-") == 0 &&
           std::all_of(text.begin() + 3, text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7'); });
}

std::string crew_email(const std::string& runner_id) {
    std::string email = runner_id;
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email + "@" + CREW_EMAIL_DOMAIN;
}

}  // namespace solvane

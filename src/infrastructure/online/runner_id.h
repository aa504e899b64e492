// Runner IDs: the public account names of named signups, and the synthetic login
// e-mail under which the backend files each one. Shared by the client and the server.
#pragma once

#include <string>

namespace solvane {

// ".invalid" can never be a real mail domain, so these addresses reach nobody.
inline constexpr const char* CREW_EMAIL_DOMAIN = "crew.solvane.invalid";

// "SV-" followed by 12 of A–Z and 2–7.
bool is_runner_id(const std::string& text);
// The login e-mail of a Runner ID: lower case, "@", CREW_EMAIL_DOMAIN.
std::string crew_email(const std::string& runner_id);

}  // namespace solvane

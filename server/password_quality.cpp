#include "server/password_quality.h"

namespace solvane::server {

// The library's own defaults, not the machine's pwquality.conf: the rule is the service's,
// the same on every host.
PasswordQuality::PasswordQuality() : settings_(pwquality_default_settings()) {}

bool PasswordQuality::ready() {
    return settings_ && !too_easy("Lirae runs past the kombi", "Someone") && too_easy("qwertyuiop", "Someone");
}

bool PasswordQuality::too_easy(const std::string& password, const std::string& name) {
    if (!settings_) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    return pwquality_check(settings_.get(), password.c_str(), nullptr, name.c_str(), nullptr) < 0;
}

}  // namespace solvane::server

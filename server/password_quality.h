// Whether a new password is too easy to guess, by libpwquality and its cracklib dictionary:
// common words, keyboard rows, sequences, repeats and the player's own name. A kept library
// rather than a list of our own, so the dictionary grows with the system's.
#pragma once

#include <pwquality.h>

#include <memory>
#include <mutex>
#include <string>

namespace solvane::server {

class PasswordQuality {
public:
    PasswordQuality();
    // Whether the library and its dictionary answer as they should: a missing dictionary
    // would refuse every password, a broken one none.
    bool ready();
    // `name`: the player name the account will carry.
    bool too_easy(const std::string& password, const std::string& name);

private:
    struct Free { void operator()(pwquality_settings_t* s) const { pwquality_free_settings(s); } };
    std::unique_ptr<pwquality_settings_t, Free> settings_;
    std::mutex mutex_;  // cracklib keeps the dictionary it reads in static buffers
};

}  // namespace solvane::server

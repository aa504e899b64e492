// Handing a text to another app through the system's share sheet (a chat, a message): how a
// challenge goes out where the system offers it; elsewhere it is copied.
#pragma once

#include <string>

namespace solvane {

class Sharing {
public:
    virtual ~Sharing() = default;
    // False with the reason in `error` when the system offers no share sheet; true once it is
    // opened (what the player then picks is theirs).
    virtual bool share(const std::string& title, const std::string& text, std::string& error) = 0;
};

}  // namespace solvane

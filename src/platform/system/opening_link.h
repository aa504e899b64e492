// The link the game was opened with: an Android intent's data, or a browser page's address.
#pragma once

#include <optional>
#include <string>

namespace solvane {

class OpeningLink {
public:
    virtual ~OpeningLink() = default;
    virtual std::optional<std::string> opening_link() = 0;
    // Forgets it, so the same link is not handled twice.
    virtual void forget_opening_link() = 0;
};

}  // namespace solvane

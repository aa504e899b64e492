// The challenge a browser player arrives with: the challenge page's link into the game is
// /web/?mode=…&runner=…, and this reads it back as the /play link it came from, on the page's
// own origin, for the distribution checker to judge like an Android intent's link.
#pragma once

#include "platform/system/opening_link.h"

namespace solvane {

class PageAddress final : public OpeningLink {
public:
    std::optional<std::string> opening_link() override;
    // Takes the challenge out of the address, so a reload does not bring it again.
    void forget_opening_link() override;
};

}  // namespace solvane

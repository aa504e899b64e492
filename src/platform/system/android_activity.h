// What the game asks of the current Android activity. The Android bridge implements
// it; on other platforms there is no activity and callers get nullptr.
#pragma once

#include "platform/system/opening_link.h"

namespace solvane {

// The opening link is the data URI of the intent that opened the app, if any.
class AndroidActivity : public OpeningLink {
public:
    // Whether the active network reports the Wi-Fi transport; false when any step yields nothing.
    virtual bool on_wifi() = 0;
};

}  // namespace solvane

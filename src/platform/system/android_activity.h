// What the game asks of the current Android activity. The Android bridge implements
// it; on other platforms there is no activity and callers get nullptr.
#pragma once

#include <optional>
#include <string>

namespace solvane {

class AndroidActivity {
public:
    virtual ~AndroidActivity() = default;
    // The data URI of the intent that opened the app, if any.
    virtual std::optional<std::string> intent_data() = 0;
    // Forgets the intent's data, so the same link is not handled twice.
    virtual void clear_intent_data() = 0;
    // Whether the active network reports the Wi-Fi transport; false when any step yields nothing.
    virtual bool on_wifi() = 0;
};

}  // namespace solvane

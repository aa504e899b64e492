// Where the back action leads from each screen: the back button, Escape and the system's back
// request all go one step up, and never out of a moment that needs an answer (a Second Chance,
// the rewind, an unsaved result, a reply from the account server).
#pragma once

#include <string_view>

#include "presentation/shell/screen_id.h"

namespace solvane {

struct BackStep {
    enum class Kind { NOTHING, ACTION, HOME };
    Kind kind = Kind::NOTHING;
    std::string_view action;  // for ACTION
};

// The back step from `screen`; `account_busy` while a sign-in or name change is awaited.
BackStep back_step(ScreenId screen, bool account_busy, bool run_saved);

}  // namespace solvane

// The account form the shell shows, found as a script finds it: by the hints that name its fields.
#pragma once

#include "presentation/hud/tovrin_hud.h"
#include "presentation/screens/account_form.h"
#include "presentation/screens/account_rules.h"

namespace solvane::testing {

inline AccountForm shown_account_form(TovrinHud& hud) {
    const auto field = [&hud](const char* hint) { return dynamic_cast<ui::TextField*>(hud.find(hint)); };
    AccountForm form;
    form.email = field(RUNNER_ID_HINT);
    form.player_name = field(PLAYER_NAME_HINT);
    form.password = field(PASSWORD_HINT);
    if (!form.password) form.password = field(NEW_PASSWORD_HINT);
    form.adult = dynamic_cast<ui::CheckBox*>(hud.find(ADULT_BOX));
    return form;
}

}  // namespace solvane::testing

// The account screen's controls that its object reads after building them: what the player
// typed and ticked. None where the page shown has none.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/text_field.h"

namespace solvane {

struct AccountForm {
    ui::TextField* email = nullptr;        // the sign-in form's Runner ID or email
    ui::TextField* player_name = nullptr;  // registration and the signed-in page
    ui::TextField* password = nullptr;
    ui::CheckBox* adult = nullptr;  // registration

    // One of its fields has the keyboard focus: a rebuild now would throw away what the player is typing.
    bool typing(const ui::Control* focused) const {
        return focused && (focused == email || focused == player_name || focused == password);
    }
};

}  // namespace solvane

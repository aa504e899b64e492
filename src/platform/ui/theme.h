// The interface's colours: what a control shows where it is given no colour of its own. The game
// defines its theme and gives it to the tree; these defaults only keep a tree without one readable.
#pragma once

#include "platform/gfx/color.h"

namespace solvane::ui {

struct Theme {
    Color text = Color::hex(0xffffff);        // on the fills below
    Color hint = Color::hex(0xffffff, 0.6f);  // a field's placeholder
    Color panel = Color::hex(0x202020);       // fields, check boxes, slider tracks and tooltips
    Color edge = Color::hex(0x808080);        // their borders, and selected text
    Color accent = Color::hex(0xffffff);      // a tick, a slider's filled track, a focused field
    Color focus = Color::hex(0xffffff);       // the ring round the control with the keyboard focus
};

}  // namespace solvane::ui

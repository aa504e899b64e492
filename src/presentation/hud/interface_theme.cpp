/*
 * Hands the interface's own controls the colours TovrinHud defines, so both stay alike; hints use
 * the muted colour at 0.6 alpha.
 */
#include "presentation/hud/interface_theme.h"

#include "presentation/hud/tovrin_hud.h"

namespace solvane {

ui::Theme interface_theme() {
    ui::Theme theme;
    theme.text = TovrinHud::TEXT;
    theme.hint = TovrinHud::MUTED.with_alpha(0.6f);
    theme.panel = TovrinHud::NIGHT;
    theme.edge = TovrinHud::EDGE;
    theme.accent = TovrinHud::GREEN;
    theme.focus = Color::hex(0xffffff);
    return theme;
}

}  // namespace solvane

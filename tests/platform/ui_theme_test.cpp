/*
 * Checks where controls get their colours: from the theme of the tree they sit in, unless a colour
 * was set on the control itself. Both tests set a theme on the fixture's tree, add a button and a
 * text field under its root, and read the result back through text_color and box_style.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/text_field.h"
#include "ui_fixture.h"

namespace solvane::ui {
namespace {

struct UiTheme : testing::UiFixture {
    // The four colours all differ, so a control that reads the wrong field of the theme fails the
    // comparison.
    static Theme odd_theme() {
        Theme t;
        t.text = Color::hex(0x102030);
        t.panel = Color::hex(0x405060);
        t.edge = Color::hex(0x708090);
        t.accent = Color::hex(0xa0b0c0);
        return t;
    }
};

TEST_F(UiTheme, ControlsGivenNoColourTakeTheTreesTheme) {
    const Theme t = odd_theme();
    tree.set_theme(t);
    auto* button = tree.root().add<Button>("Go", body, 18.0f);
    auto* field = tree.root().add<TextField>(body, 18.0f);
    EXPECT_EQ(button->text_color(), t.text);
    EXPECT_EQ(field->box_style(false).fill, t.panel);
    EXPECT_EQ(field->box_style(false).border_color, t.edge);
    EXPECT_EQ(field->box_style(true).border_color, t.accent);
    // Out of the tree a control shows the plain defaults, not the last theme it saw.
    std::unique_ptr<Control> loose = tree.root().detach(button);
    EXPECT_EQ(static_cast<Button&>(*loose).text_color(), Theme{}.text);
}

TEST_F(UiTheme, AColourAControlIsGivenOutlastsTheTheme) {
    tree.set_theme(odd_theme());
    auto* button = tree.root().add<Button>("Go", body, 18.0f);
    auto* field = tree.root().add<TextField>(body, 18.0f);
    button->text_colors.fill(Color::hex(0xabcdef));
    BoxStyle own;
    own.fill = Color::hex(0x445566);
    field->style = own;
    // The theme changes after the controls were given their own colours, so a later set_theme must
    // not overwrite them.
    tree.set_theme(Theme{});
    EXPECT_EQ(button->text_color(), Color::hex(0xabcdef));
    EXPECT_EQ(field->box_style(false).fill, own.fill);
    EXPECT_EQ(field->box_style(true).border_color, Theme{}.accent);  // the focused look was not given
}

}  // namespace
}  // namespace solvane::ui

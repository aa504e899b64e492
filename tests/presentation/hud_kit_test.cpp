/*
 * Checks the building blocks that the HUD's screens share: titles, labels, pills, buttons, fields,
 * the docked panel and the overlay that holds them. Opening a panel replaces the current overlay
 * with a new menu, panel and stack, and later additions go into that stack until the overlay is
 * cleared. Pointers to controls last no longer than their overlay. Colours, fonts and sizes can be
 * read as soon as a control is made, but rectangles and taps need a layout pass first.
 */
#include <gtest/gtest.h>

#include "hud_fixture.h"
#include "platform/ui/drawing.h"

namespace solvane {
namespace {

using HudKit = testing::HudFixture;
using ui::ButtonState;

// Up to 16 characters a title keeps size 39, and from 17 it drops to 34. The row of stars shows
// that characters are counted and not bytes: each star takes three bytes in UTF-8, so the row is
// 48 bytes long yet still gets the large size.
TEST_F(HudKit, TitleSizeFollowsItsLengthInCharacters) {
    struct Case { const char* title; float size; };
    for (const Case& c : {Case{"Sixteen chars ok", 39.0f}, {"Seventeen chars!!", 34.0f}, {"Ümläuts ★ sixteen", 34.0f},
                          {"Ümläuts ★ fifteen", 34.0f}, {"★★★★★★★★★★★★★★★★", 39.0f}}) {
        SCOPED_TRACE(c.title);
        hud->bottom_panel("", c.title, "");
        ASSERT_EQ(hud->stack()->children().size(), 1u);  // an empty kicker and text add nothing
        auto* title = dynamic_cast<ui::Label*>(hud->stack()->children()[0].get());
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font_size(), c.size);
        EXPECT_EQ(title->look.fill, TovrinHud::GREEN);
    }
}

TEST_F(HudKit, LabelsFromSize24AreInTheDisplayFont) {
    EXPECT_EQ(hud->label("a", 24.0f)->font(), display_font);
    EXPECT_EQ(hud->label("a", 23.0f)->font(), body_font);
    // The logo keeps the full outline; small outlined text a thinner one that leaves its letters open.
    EXPECT_EQ(hud->label("a", 50.0f)->look.outline_size, TovrinHud::OUTLINE);
    // The thin outline grows with the text: 0.16 * 14 = 2.24. A fixed width would fill in the
    // letters at small sizes.
    EXPECT_FLOAT_EQ(hud->label("a", 14.0f)->look.outline_size, 2.24f);
    EXPECT_LT(hud->label("a", 19.0f)->look.outline_size, TovrinHud::OUTLINE * 0.55f);
    EXPECT_EQ(hud->label("a", 18.0f, TovrinHud::GOLD, false)->look.outline_size, 0.0f);
    hud->bottom_panel("", "Pills", "");
    auto* row = hud->line(*hud->stack(), 8.0f);
    struct Case { bool large; float value_size; std::shared_ptr<Font> value_font; Color title_tint; };
    for (const Case& c : {Case{true, 27.0f, display_font, TovrinHud::GOLD},
                          {false, 23.0f, body_font, TovrinHud::MUTED}}) {
        // The call hands back the value label, so that the caller can update the number later. The
        // title is reached through their common parent, where it comes first.
        ui::Label* value = hud->pill(*row, "SCORE", "0", c.large);
        EXPECT_EQ(value->font_size(), c.value_size);
        EXPECT_EQ(value->font(), c.value_font);
        auto* title = dynamic_cast<ui::Label*>(value->parent()->children()[0].get());
        EXPECT_EQ(title->font(), body_font);
        EXPECT_EQ(title->font_size(), 13.0f);
        EXPECT_EQ(title->look.fill, c.title_tint);
    }
}

TEST_F(HudKit, ButtonColoursFollowTheirAccent) {
    using A = ButtonAccent;
    // The accent chooses the fill; dark text comes from being primary or from the gold accent.
    // That is why heroes, primary on a dark violet, has dark text while the shop's is light.
    struct Case { const char* id; bool primary; ButtonAccent accent; std::uint32_t fill; bool dark_text; };
    for (const Case& c : {Case{"quiz", false, A::NONE, 0x3d3d5c, false}, {"play", true, A::NONE, 0x00e639, true},
                          {"share_challenge", false, A::GOLD, 0xffd000, true}, {"leaderboard", true, A::GOLD, 0xffd000, true},
                          {"shop", false, A::SHOP, 0x80474b, false}, {"heroes", true, A::HEROES, 0x543d83, true},
                          {"mission", false, A::MISSIONS, 0x205c78, false}, {"settings", false, A::SETTINGS, 0x4d4a73, false},
                          // The look is the button's own, never its action's.
                          {"leaderboard", false, A::NONE, 0x3d3d5c, false}}) {
        SCOPED_TRACE(c.id);
        auto b = hud->button("x", c.id, c.primary, c.accent);
        EXPECT_EQ(b->styles[int(ButtonState::NORMAL)].fill, Color::hex(c.fill));
        EXPECT_EQ(b->text_colors[int(ButtonState::NORMAL)], c.dark_text ? TovrinHud::NIGHT : TovrinHud::TEXT);
        EXPECT_EQ(b->text_colors[int(ButtonState::DISABLED)], TovrinHud::DISABLED_TEXT);
        // Hover, pressed and shadow colours are all derived from the normal fill, so a new accent
        // needs just one colour to get a full set of states.
        EXPECT_EQ(b->styles[int(ButtonState::HOVER)].fill, Color::hex(c.fill).lightened(0.1f));
        EXPECT_EQ(b->styles[int(ButtonState::PRESSED)].fill, Color::hex(c.fill).darkened(0.12f));
        EXPECT_EQ(b->styles[int(ButtonState::NORMAL)].shadow_color, Color::hex(c.fill).darkened(0.48f));
        EXPECT_EQ(b->font_size(), c.primary ? 23.0f : 18.0f);
    }
    // The border is lightened by a different amount for gold than for the other accent checked
    // here, 0.38 against 0.27.
    auto gold = hud->button("x", "buy_now", false, A::GOLD);
    EXPECT_EQ(gold->styles[0].border_color, TovrinHud::GOLD.lightened(0.38f));
    auto shop = hud->button("x", "shop", false, A::SHOP);
    EXPECT_EQ(shop->styles[0].border_color, Color::hex(0x80474b).lightened(0.27f));
}

TEST_F(HudKit, FieldsAndCheckBoxesAreTouchTargetsAsTallAsButtons) {
    struct Case { int text_size; float least; };
    for (const Case& c : {Case{100, TovrinHud::BUTTON_MIN_HEIGHT}, {125, TovrinHud::COMFORTABLE_TARGET}}) {
        SCOPED_TRACE(c.text_size);
        // Set before the controls are made, so that they are built for the new text size. The
        // panel is then opened anew, which drops the controls of the previous case.
        hud->set_text_size(c.text_size);
        hud->bottom_panel("", "Sign in", "");
        // The stack takes ownership and returns a plain pointer, good until the next panel
        // replaces the stack.
        const ui::Control* targets[] = {hud->stack()->adopt(hud->button("Go", "go")),
                                        hud->stack()->adopt(hud->text_field(18.0f)),
                                        hud->stack()->adopt(hud->check_box("Show password", 18.0f))};
        lay_out();
        for (const ui::Control* target : targets) EXPECT_GE(target->rect.h, c.least);
    }
}

TEST_F(HudKit, ADisabledButtonIsQuieterThanALiveOneAndRaisesNothing) {
    hud->bottom_panel("", "Title", "");
    // The first flag makes the button primary and the second disables it, so it would be the most
    // prominent one here if it were live.
    hud->add_button("Go", "go", true, true);
    hud->add_button("Other", "other");
    lay_out();
    auto* go = find<ui::Button>("go");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->state(), ButtonState::DISABLED);
    // Fainter than any live button: the fill lets the panel through, the text is dimmed.
    EXPECT_EQ(go->styles[int(ButtonState::DISABLED)].fill, TovrinHud::DISABLED_FILL);
    EXPECT_LT(TovrinHud::DISABLED_FILL.a, 1.0f);
    EXPECT_LT(go->text_color().a, 1.0f);
    EXPECT_EQ(go->styles[int(ButtonState::DISABLED)].shadow_size, 0.0f);
    // The disabled button still takes the touch, so the tap does not pass through to whatever lies
    // beneath it.
    EXPECT_TRUE(tap(go->rect.centre()));
    // The live button shows that actions are being recorded, so the missing "go" means something.
    tap(find("other")->rect.centre());
    EXPECT_EQ(actions, std::vector<std::string>{"other"});
}

TEST_F(HudKit, ATouchOnTheShadeReachesNothingBeneath) {
    hud->show_hud(true);
    lay_out();
    // The point is kept as a plain position, so the same spot can be tapped again once the panel
    // covers the button.
    const glm::vec2 pause = hud->run_controls().pause_button->rect.centre();
    tap(pause);
    EXPECT_EQ(actions, std::vector<std::string>{"pause"});
    hud->bottom_panel("", "Paused", "");
    lay_out();
    // The touch counts as taken although it raises nothing: the shade swallows it before it
    // reaches the pause button.
    EXPECT_TRUE(tap(pause));
    EXPECT_EQ(actions.size(), 1u);
}

TEST_F(HudKit, OneOverlayAtMostAndClearTwiceIsHarmless) {
    hud->clear();
    EXPECT_EQ(hud->menu(), nullptr);
    hud->reset_overlay(false);
    // The layer outlives its overlays. It is held by reference here because menu() is null after a
    // clear and could no longer lead to it.
    const ui::Control& layer = *hud->menu()->parent();
    const std::size_t with_one = layer.children().size();
    hud->reset_overlay(true);
    // An unchanged count means that the second overlay took the place of the first.
    EXPECT_EQ(layer.children().size(), with_one);
    // A fresh overlay is bare; the panel and its stack appear with the dock call that follows.
    EXPECT_EQ(hud->stack(), nullptr);
    hud->dock(32.0f);
    EXPECT_TRUE(hud->menu_panel() && hud->stack());
    hud->clear();
    hud->clear();
    EXPECT_EQ(layer.children().size(), with_one - 1);
    EXPECT_EQ(hud->menu_panel(), nullptr);
    EXPECT_EQ(hud->stack(), nullptr);
    hud->add_button("lost", "lost");  // nothing to add to after clear: ignored
}

TEST_F(HudKit, DockedPanelSitsAboveTheBottomAndGrowsUp) {
    resize(720, 1280);
    hud->bottom_panel("KICKER", "A title", "Some words for the panel body.");
    hud->add_button("One", "one");
    lay_out();
    const ui::Rect screen = hud->tree().safe();
    EXPECT_FLOAT_EQ(hud->menu_panel()->rect.x, 17.0f);
    EXPECT_FLOAT_EQ(hud->menu_panel()->rect.right(), screen.w - 17.0f);
    EXPECT_FLOAT_EQ(hud->menu_panel()->rect.bottom(), screen.bottom() - 32.0f);
    // Wide, it stands in the column at the right, as far above the bottom, the street left of it.
    resize(1280, 720);
    // The same panel is laid out again after the resize, without being rebuilt, so its placing
    // must follow the current screen shape and not the one it was made for.
    lay_out();
    const ui::Rect wide = hud->tree().safe();
    EXPECT_FLOAT_EQ(hud->menu_panel()->rect.right(), wide.right() - 17.0f);
    EXPECT_FLOAT_EQ(hud->menu_panel()->rect.bottom(), wide.bottom() - 32.0f);
    EXPECT_GT(hud->menu_panel()->rect.x, wide.w * 0.5f);
    ASSERT_TRUE(hud->side_column_box());
    // The box is in pixels while rectangles are in canvas units, so the two differ by the tree's
    // scale.
    EXPECT_FLOAT_EQ(hud->side_column_box()->min.x, hud->menu_panel()->rect.x * hud->tree().scale());
    // Kicker, title, text and button. The trophy then goes in at index 2, between the title and
    // the text, and not at the end.
    EXPECT_EQ(hud->stack()->children().size(), 4u);
    hud->add_trophy();
    EXPECT_EQ(hud->stack()->children()[2]->min_size.y, 55.0f);
}

TEST_F(HudKit, RecordBurstCountsUpAndTheConfettiFadesWithTheOverlay) {
    hud->bottom_panel("", "New record", "");
    // The stack owns the label, so it lives exactly as long as the overlay whose burst is counting
    // it up.
    ui::Label* points = hud->stack()->adopt(hud->label("0", 39.0f));
    hud->record_burst(*points, 1234);
    hud->frame(0.4);
    const int halfway = std::stoi(points->text());
    EXPECT_GT(halfway, 1234 / 2);  // eased out: past the middle at half time
    EXPECT_LT(halfway, 1234);
    // Together with the first step this makes 0.9 s, past the end of the count. The text must then
    // be the exact total, with no rounding left over from the easing.
    hud->frame(0.5);
    EXPECT_EQ(points->text(), "1234");
    lay_out();
    int bits = 0, faded = 0;
    // The confetti has no names, so it is recognised by shape: drawings at most 8 wide that ask
    // for no height. This reads rectangles, which is why the layout runs first.
    for (auto& c : hud->menu()->children())
        if (c->rect.w <= 8.0f && c->min_size.y == 0.0f && dynamic_cast<ui::Drawing*>(c.get())) {
            ++bits;
            faded += c->opacity == 0.0f;
        }
    EXPECT_EQ(bits, 26);
    EXPECT_EQ(faded, 26);
    // Clearing frees the label and the confetti that the burst was animating, so the next frame
    // must not touch them.
    hud->clear();
    hud->frame(0.1);  // released, tweens and all, without a trace under the sanitizers
}

}  // namespace
}  // namespace solvane

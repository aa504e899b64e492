/*
 * Works out by hand where the interface tree should place things and compares that with the
 * rectangles it gives after a layout. Canvas scaling comes first, then rows that share width,
 * columns that grow, and labels that wrap or are cut short. Tests on the fixture have a 1280 × 720
 * canvas, where units and pixels coincide. Changes made after a layout show at the next layout()
 * or draw(), and draw() runs a layout that is still due.
 */
#include <gtest/gtest.h>

#include "platform/ui/containers.h"
#include "platform/ui/label.h"
#include "ui_fixture.h"

namespace solvane::ui {
namespace {

using UiLayout = testing::UiFixture;

TEST(UiCanvas, ShorterSideIs720UnitsAndInsetsAreKeptOut) {
    struct Case { int w, h; float scale, units_w, units_h; };
    // Scale is the shorter side over 720: 1080 / 720 = 1.5, which turns 2340 pixels into 1560
    // units.
    for (const Case& c : {Case{1080, 2340, 1.5f, 720.0f, 1560.0f}, {1280, 720, 1.0f, 1280.0f, 720.0f},
                          {2400, 1080, 1.5f, 1600.0f, 720.0f}}) {
        SCOPED_TRACE(c.w);
        Tree tree;
        // The insets are in pixels, the safe area in units: at scale 1.5 the 90 at the top become
        // 60 and the 30 at the bottom become 20, so on the tall screen the safe area runs from 60
        // to 1540.
        tree.resize(c.w, c.h, {0.0f, 90.0f, 0.0f, 30.0f});
        EXPECT_FLOAT_EQ(tree.scale(), c.scale);
        EXPECT_FLOAT_EQ(tree.screen().w, c.units_w);
        EXPECT_FLOAT_EQ(tree.screen().h, c.units_h);
        EXPECT_FLOAT_EQ(tree.safe().y, 90.0f / c.scale);
        EXPECT_FLOAT_EQ(tree.safe().bottom(), c.units_h - 30.0f / c.scale);
    }
}

TEST_F(UiLayout, RowSharesItsWidthByStretchAndKeepsMinimums) {
    auto* row = tree.root().add<Row>(10.0f);
    row->fill_parent();
    auto* a = row->add<Control>();
    auto* b = row->add<Control>();
    auto* fixed = row->add<Control>();
    a->expand_h = b->expand_h = true;
    b->stretch = 3.0f;
    fixed->min_size.x = 70.0f;
    tree.layout();
    // 1280 less two gaps and the fixed child: 1190 shared 1 : 3.
    EXPECT_FLOAT_EQ(a->rect.w, 1190.0f / 4.0f);
    EXPECT_FLOAT_EQ(b->rect.w, 1190.0f * 3.0f / 4.0f);
    EXPECT_FLOAT_EQ(fixed->rect.x, 1210.0f);
    // A child whose share is below its minimum keeps the minimum; the rest share what is left.
    a->min_size.x = 600.0f;
    a->invalidate();
    tree.layout();
    // The 1 : 3 split would give a 297.5, below its minimum of 600, so it leaves the sharing and b
    // gets 1190 - 600 = 590.
    EXPECT_FLOAT_EQ(a->rect.w, 600.0f);
    EXPECT_FLOAT_EQ(b->rect.w, 590.0f);
}

TEST_F(UiLayout, BottomAnchoredColumnGrowsUpward) {
    auto* column = tree.root().add<Column>(9.0f);
    column->anchors = {0.0f, 1.0f, 1.0f, 1.0f};
    // Top and bottom hang from the lower edge, so the offsets alone leave no height. The content
    // needs 138, and Grow::BEGIN adds it at the top: the column spans 550 to 688.
    column->offsets = {17.0f, 0.0f, -17.0f, -32.0f};
    column->grow_v = Grow::BEGIN;
    for (int i = 0; i < 3; ++i) column->add<Control>()->min_size.y = 40.0f;
    tree.layout();
    EXPECT_FLOAT_EQ(column->rect.bottom(), 720.0f - 32.0f);
    EXPECT_FLOAT_EQ(column->rect.h, 3 * 40.0f + 2 * 9.0f);
    EXPECT_FLOAT_EQ(column->rect.w, 1280.0f - 34.0f);
}

TEST_F(UiLayout, LabelsWrapAtWordsAndBreakAWordWiderThanTheLine) {
    auto* column = tree.root().add<Column>(0.0f);
    column->anchors = {0.0f, 0.0f, 0.0f, 0.0f};
    column->offsets = {0.0f, 0.0f, 200.0f, 0.0f};
    auto* words = column->add<Label>("one two three four five six seven eight nine", body, 18.0f);
    auto* long_word = column->add<Label>("Supercalifragilisticexpialidocious", body, 18.0f);
    auto* single = column->add<Label>("short", body, 18.0f);
    tree.layout();
    EXPECT_GE(words->line_count(), 2);
    EXPECT_GE(long_word->line_count(), 2);
    EXPECT_EQ(single->line_count(), 1);
    EXPECT_FLOAT_EQ(words->rect.h, float(words->line_count()) * body->line_height() * 18.0f);
    single->look.wrap = false;
    single->set_text("a text that will not wrap however narrow the column is");
    tree.layout();
    EXPECT_EQ(single->line_count(), 1);
    EXPECT_GT(single->rect.w, 200.0f);  // a label that must not wrap widens its column
}

TEST_F(UiLayout, AnEllipsisLabelShrinksToItsShareAndEndsInAnEllipsis) {
    auto* row = tree.root().add<Row>(8.0f);
    row->anchors = {};
    row->offsets = {0.0f, 0.0f, 300.0f, 40.0f};
    const std::string long_name = "Averylongrunnername with more words than any row can hold";
    auto* name = row->add<Label>(long_name, body, 18.0f);
    name->look.wrap = false;
    name->look.ellipsis = true;
    name->expand_h = true;
    auto* metres = row->add<Label>("1234 m", body, 18.0f);
    metres->look.wrap = false;
    metres->set_visible(false);
    const auto& list = tree.draw();
    // The hidden label takes neither width nor the gap of 8, so the name gets the full 300.
    EXPECT_FLOAT_EQ(name->rect.w, 300.0f);
    float right = 0.0f;
    for (const DrawVertex& v : list.vertices()) right = std::max(right, v.position[0]);
    // The cut text and its "…" stay in the box (a glyph's quad carries its distance margin).
    const float margin = 18.0f * float(GlyphAtlas::SPREAD) / float(GlyphAtlas::EM_PIXELS);
    EXPECT_LE(right, (300.0f + margin) * tree.scale());
    // A glyph is six vertices, so the cut name must show more than ten glyphs but fewer than half
    // its characters.
    EXPECT_GT(list.vertices().size(), 6u * 10u);
    EXPECT_LT(list.vertices().size(), 6u * long_name.size() / 2u);
    // With room to spare the name is drawn whole, without an ellipsis.
    metres->set_visible(true);
    name->set_text("Ana");
    const std::size_t whole = tree.draw().vertices().size();
    EXPECT_EQ(whole, 6u * (3u + 5u));  // "Ana" and "1234m": a space draws nothing
}

TEST_F(UiLayout, UnchangedTreeIsNotLaidOutOrDrawnAgain) {
    auto* label = tree.root().add<Label>("0", body, 19.0f);
    tree.draw();
    const int layouts = tree.layouts();
    const auto version = tree.draw().version();
    label->set_text("0");
    EXPECT_EQ(tree.draw().version(), version);
    EXPECT_EQ(tree.layouts(), layouts);
    label->set_text("1");
    EXPECT_NE(tree.draw().version(), version);
    // The draw() just above has already run the layout, so the counter must be read after it and
    // stand exactly one higher.
    EXPECT_EQ(tree.layouts(), layouts + 1);
}

TEST_F(UiLayout, SameSizeGivesTheSameLayout) {
    // Both trees are built from nothing and their rectangles compared without tolerance, so a
    // layout that depended on more than content and size could show up here.
    auto build = [this](Tree& t) {
        auto* column = t.root().add<Column>(8.0f);
        column->anchors = {0.0f, 0.0f, 1.0f, 0.0f};
        column->offsets = {20.0f, 42.0f, -20.0f, 0.0f};
        auto* row = column->add<Row>(8.0f);
        for (const char* text : {"SCORE", "WATER", "a much longer text that wraps"}) {
            auto* l = row->add<Label>(text, body, 23.0f);
            l->expand_h = true;
        }
        t.resize(1080, 2340);
        t.layout();
        std::vector<Rect> rects;
        for (auto& c : row->children()) rects.push_back(c->rect);
        return rects;
    };
    Tree first, second;
    EXPECT_EQ(build(first), build(second));
}

}  // namespace
}  // namespace solvane::ui

/*
 * Drives a text field with taps, keys and text events, and checks its text, its clipboard use and
 * what it draws. Events go through the tree, which passes keys and text to the focused control, so
 * the tests tap the field before they type. FakeHost takes the platform's place: focus on the
 * field switches its text input on and off, and copy and paste go through its board.
 */
#include <gtest/gtest.h>

#include "platform/ui/text_field.h"
#include "ui_fixture.h"

namespace solvane::ui {
namespace {

struct FakeHost : TextInputHost {
    bool active = false;
    std::string board;
    void start_text_input(const PixelRect&) override { active = true; }
    void stop_text_input() override { active = false; }
    std::string clipboard() override { return board; }
    void set_clipboard(const std::string& text) override { board = text; }
};

struct UiTextField : testing::UiFixture {
    FakeHost host;
    TextField* field = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // A skip or a failed ASSERT in the base SetUp returns only from that function, so without
        // this check the field would be built without its font.
        if (IsSkipped() || HasFatalFailure()) return;
        tree.host = &host;
        field = tree.root().add<TextField>(body, 18.0f);
        field->anchors = {};
        field->offsets = {100, 100, 500, 150};
        tree.layout();
    }
};

TEST(UiText, CodePointLimitsNeverCutInsideOne) {
    struct Case { const char* text; std::size_t limit; const char* kept; };
    for (const Case& c : {Case{"abcdef", 3, "abc"}, {"äöü", 2, "äö"}, {"★◆", 1, "★"}, {"a😀b", 2, "a😀"}, {"ab", 5, "ab"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(first_code_points(c.text, c.limit), c.kept);
    }
    EXPECT_EQ(code_points("a😀★"), 3u);
}

TEST_F(UiTextField, APlaceholderOrSecretModeSetAfterwardsShowsAtTheNextDraw) {
    // Texture coordinates are compared because dots and letters come from different places in the
    // atlas, even where the number of glyphs is the same.
    const auto drawn = [this] {
        tree.root().redraw();
        const auto& v = tree.draw().vertices();
        std::vector<float> uvs;
        for (const auto& vertex : v) uvs.insert(uvs.end(), std::begin(vertex.uv), std::end(vertex.uv));
        return uvs;
    };
    const std::vector<float> empty = drawn();
    field->placeholder = "Password";
    EXPECT_GT(drawn().size(), empty.size());
    field->set_text("abc");
    field->secret = true;
    const std::vector<float> dots = drawn();
    field->secret = false;
    EXPECT_NE(drawn(), dots);
}

TEST_F(UiTextField, TypingPastingAndTheLimitInCodePoints) {
    field->max_length = 5;
    EXPECT_TRUE(tap({150, 120}));
    EXPECT_EQ(tree.focused(), field);
    EXPECT_TRUE(host.active);
    tree.handle(text(AppEvent::Type::TEXT_INPUT, "äb"));
    host.board = "c😀d€f";
    tree.handle(key(Key::V, false, true));
    // Two of five code points are used, so the paste keeps c, 😀 and d and drops the rest; the
    // emoji's four bytes count as one.
    EXPECT_EQ(field->text(), "äbc😀d");
    EXPECT_TRUE(tree.handle(key(Key::W)));  // a letter key never reaches the game while typing
    tree.handle(key(Key::BACKSPACE));
    tree.handle(key(Key::BACKSPACE));
    EXPECT_EQ(field->text(), "äbc");
    tree.handle(key(Key::HOME));
    tree.handle(key(Key::RIGHT, true));
    tree.handle(key(Key::C, false, true));
    EXPECT_EQ(host.board, "ä");
    // A tap elsewhere ends the typing.
    tap({900, 600});
    EXPECT_EQ(tree.focused(), nullptr);
    EXPECT_FALSE(host.active);
}

TEST_F(UiTextField, CompositionShowsInPlaceUntilCommitted) {
    tap({150, 120});
    tree.handle(text(AppEvent::Type::TEXT_INPUT, "ab"));
    tree.handle(key(Key::LEFT));
    tree.handle(text(AppEvent::Type::TEXT_EDITING, "に"));
    EXPECT_EQ(field->composition(), "に");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_TRUE(tree.handle(key(Key::BACKSPACE)));  // the IME's own key while composing
    EXPECT_EQ(field->text(), "ab");
    tree.handle(text(AppEvent::Type::TEXT_INPUT, "日本"));
    // LEFT put the caret between a and b, so the committed text goes there and takes the
    // composition's place.
    EXPECT_EQ(field->text(), "a日本b");
    EXPECT_TRUE(field->composition().empty());
}

TEST_F(UiTextField, SecretTextIsNeverCopied) {
    field->secret = true;
    tap({150, 120});
    tree.handle(text(AppEvent::Type::TEXT_INPUT, "hunter2"));
    // Everything is selected first, so copy and cut have something to take; cut must not delete it
    // either.
    tree.handle(key(Key::A, false, true));
    tree.handle(key(Key::C, false, true));
    tree.handle(key(Key::X, false, true));
    EXPECT_TRUE(host.board.empty());
    EXPECT_EQ(field->text(), "hunter2");
}

}  // namespace
}  // namespace solvane::ui

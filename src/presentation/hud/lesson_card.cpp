// The first-meeting card: the name of a risky item and why it is risky, large enough to read at
// a glance on any phone, centred just above the tip line, where the eye already is: near the hero.
#include "presentation/hud/tovrin_hud.h"

namespace solvane {

namespace {

constexpr float CARD_HALF_WIDTH = 290.0f;
constexpr float CARD_BOTTOM = 146.0f;  // just above the tip line, below the hero on a phone
constexpr double FADE_SECONDS = 0.25;
const Color CARD_EDGE = TovrinArt::AMBER;

}  // namespace

void TovrinHud::show_lesson(std::string_view item, std::string_view reason) {
    clear_lesson();
    auto card = std::make_unique<ui::Panel>(style(NIGHT, CARD_EDGE, 16.0f, 10.0f));
    card->name = "lesson";
    card->mouse_filter = ui::MouseFilter::IGNORE;
    card->anchors = {0.5f, 1.0f, 0.5f, 1.0f};
    card->offsets = {-CARD_HALF_WIDTH, -CARD_BOTTOM, CARD_HALF_WIDTH, -CARD_BOTTOM};
    card->grow_v = ui::Grow::BEGIN;
    auto* column = card->add<ui::Column>(4.0f);
    column->adopt(label(item, LESSON_TEXT_SIZE + 2.0f, TovrinArt::AMBER, false))->look.align = ui::TextAlign::CENTER;
    column->adopt(label(reason, LESSON_TEXT_SIZE, TEXT, false))->look.align = ui::TextAlign::CENTER;
    lesson = root->adopt(std::move(card));
    ui::Panel* shown = lesson;
    tree.animate(*shown)
        .track(1.0f, 0.0f, FADE_SECONDS, ui::Ease::LINEAR, [shown](float o) { shown->opacity = o; },
               LESSON_SECONDS - FADE_SECONDS)
        .then([this, shown] {
            if (lesson == shown) lesson = nullptr;
            shown->queue_free();
        });
}

void TovrinHud::clear_lesson() {
    if (!lesson) return;
    root->detach(lesson);
    lesson = nullptr;
}

}  // namespace solvane

// The first-meeting card: the name of a risky item and why it is risky, large enough to read at
// a glance on any phone, near the hero, where the eye already is. Upright it stands just above
// the tip line, under the runner; wide, the runner stands lower in a broader picture, so the card
// stands at its left, clear of the band the runner crosses between the outer lanes.
#include "presentation/hud/tovrin_hud.h"

#include <algorithm>

namespace solvane {

namespace {

constexpr float WIDEST_CARD = 580.0f;
constexpr float CARD_MARGIN = 17.0f;  // from the screen's sides, as the tip line's
constexpr float CARD_BOTTOM = 146.0f;  // just above the tip line
constexpr float CARD_GAP = 10.0f;      // from the runner's feet and from the stats at the top
// Where the runs' lenses show the runner, as shares of the picture's height, whatever the
// screen's width or text size: upright its feet stay above this line; wide, in an outer lane
// with its arms out, it stays within this much either side of the picture's middle.
constexpr float UPRIGHT_RUNNER_FEET = 0.75f;
constexpr float WIDE_RUNNER_BAND = 0.30f;
constexpr double FADE_SECONDS = 0.25;
const Color CARD_EDGE = TovrinArt::AMBER;

}  // namespace

// Lays out the one card it holds. Where large text leaves no room between the runner (or the
// stats) and the tip line, the card comes down over the tip line, which steps aside while the
// card is up. It takes no pointer, so a swipe that starts on the card still steers the runner.
class LessonSpot final : public ui::Control {
public:
    LessonSpot(const ui::Control& top_hud, ui::Control& tip) : top_hud_(top_hud), tip_(tip) {
        fill_parent();
        mouse_filter = ui::MouseFilter::IGNORE;
    }

    void place_children() override {
        tip_.opacity = 1.0f;
        if (children().empty()) return;
        ui::Control& card = *children().front();
        const ui::Rect screen = tree()->screen();
        const bool wide = is_wide(rect);
        float left = rect.x + CARD_MARGIN, right = rect.right() - CARD_MARGIN;
        if (wide) right = std::min(right, screen.x + screen.w * 0.5f - WIDE_RUNNER_BAND * screen.h);
        const float width = std::max(0.0f, std::min(WIDEST_CARD, right - left));
        // Upright centred on the screen; wide as close to the runner as its width allows.
        left = wide ? right - width : rect.x + (rect.w - width) * 0.5f;
        const float height = card.min_height(width);
        const float highest = wide ? top_hud_.rect.bottom() + CARD_GAP : screen.y + UPRIGHT_RUNNER_FEET * screen.h + CARD_GAP;
        const float above_tip = rect.bottom() - CARD_BOTTOM;
        const float top = std::max(above_tip - height, highest);
        place(card, {left, top, width, height});
        if (top + height > above_tip + 0.5f) tip_.opacity = 0.0f;
    }

private:
    const ui::Control& top_hud_;
    ui::Control& tip_;
};

void TovrinHud::build_lesson_spot() { lesson_spot_ = root_->add<LessonSpot>(*run_.top, *run_.tip); }

void TovrinHud::show_lesson(std::string_view item, std::string_view reason) {
    clear_lesson();
    auto card = std::make_unique<ui::Panel>(style(NIGHT, CARD_EDGE, 16.0f, 10.0f));
    card->name = "lesson";
    card->mouse_filter = ui::MouseFilter::IGNORE;
    auto* column = card->add<ui::Column>(4.0f);
    column->adopt(label(item, LESSON_TEXT_SIZE + 2.0f, TovrinArt::AMBER, false))->look.align = ui::TextAlign::CENTER;
    column->adopt(label(reason, LESSON_TEXT_SIZE, TEXT, false))->look.align = ui::TextAlign::CENTER;
    run_.lesson = lesson_spot_->adopt(std::move(card));
    ui::Panel* shown = run_.lesson;
    tree_.animate(*shown)
        .track(1.0f, 0.0f, FADE_SECONDS, ui::Ease::LINEAR, [shown](float o) { shown->opacity = o; },
               LESSON_SECONDS - FADE_SECONDS)
        .then([this, shown] {
            if (run_.lesson == shown) run_.lesson = nullptr;
            shown->queue_free();
        });
}

void TovrinHud::clear_lesson() {
    if (!run_.lesson) return;
    lesson_spot_->detach(run_.lesson);
    run_.lesson = nullptr;
}

}  // namespace solvane

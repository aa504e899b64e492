// The run HUD: the stat pills and the pause button across the top, the focus line and the
// distance, hazy vision, the power-up badge with its bar, the encounter cards at the right, the
// tip line near the bottom and the diagnostics line. Built once, hidden until a run shows it;
// each frame only the labels whose text changed are touched.
#include <cmath>
#include <cstdio>

#include "presentation/hud/tovrin_hud.h"
#include "presentation/road/power_art.h"

namespace solvane {
namespace {

// Passed to the card's fade track as its delay: a card stands at full opacity for 2.05 s, then
// fades over 0.24 s, so it is gone about 2.29 s after it appeared.
constexpr double CARD_HOLD_SECONDS = 2.05;
constexpr double CARD_FADE_SECONDS = 0.24;
constexpr std::size_t MAX_CARDS = 2;

// `text` through a pattern into a label, without building a string when nothing changed.
template <class... Values>
void show(ui::Label& label, const char* pattern, Values... values) {
    // snprintf cuts whatever would not fit, so an overlong line loses its end instead of
    // overrunning the buffer.
    char text[96];
    std::snprintf(text, sizeof text, pattern, values...);
    label.set_text(text);
}

}  // namespace

// Runs once, from the constructor, after the root and the fonts are in place. The closing
// show_hud(false) has to stay last, since it dereferences the top column, the tip and the
// encounter column made here.
void TovrinHud::build_run_hud() {
    run_.top = root_->add<ui::Column>(8.0f);
    run_.top->anchors = {0.0f, 0.0f, 1.0f, 0.0f};
    // Margins of 20 at the left and right; the equal top and bottom offsets fix only the upper
    // edge, 42 down, and leave the height to the contents.
    run_.top->offsets = {20.0f, 42.0f, -20.0f, 42.0f};
    ui::Row* pills = line(*run_.top, 8.0f);
    run_.live_score = pill(*pills, "SCORE", "0", true);
    run_.live_water = pill(*pills, "WATER", "0");
    // The opening texts of these labels are placeholders: the first hud_values call replaces them.
    run_.live_rewinds = pill(*pills, "REWINDS", "10");
    run_.pause_button = pills->adopt(button("Ⅱ", "pause"));
    run_.pause_button->min_size = PAUSE_SIZE;
    run_.pause_button->set_font(display_font_, 27.0f);  // one glyph has to read at a glance, mid-run
    run_.pause_button->tooltip = "Pause";
    ui::Row* focus_row = line(*run_.top, 8.0f);
    run_.live_focus = focus_row->adopt(label("FOCUS   ×1.00", 19.0f, TovrinArt::LIME));
    run_.live_focus->look.wrap = false;
    // The focus label takes the row's spare width, which pushes the distance to the right end.
    run_.live_focus->expand_h = true;
    run_.live_meters = focus_row->adopt(label("0 m", 19.0f, TovrinArt::PAPER));
    run_.live_meters->look.wrap = false;
    run_.live_haze = run_.top->adopt(label("", 18.0f, TovrinArt::AMBER));
    run_.live_haze->set_visible(false);
    run_.power_badge = run_.top->add<ui::Panel>(style(NIGHT, EDGE, 11.0f, 6.0f));
    run_.power_badge->min_size.x = 200.0f;
    run_.power_badge->align_h = ui::Align::BEGIN;
    run_.power_badge->mouse_filter = ui::MouseFilter::IGNORE;
    run_.power_badge->set_visible(false);
    auto* badge_column = run_.power_badge->add<ui::Column>(4.0f);
    run_.power_text = badge_column->adopt(label("", 17.0f, TEXT, false));
    run_.power_text->look.wrap = false;
    run_.power_bar = badge_column->add<ui::ProgressBar>();
    run_.power_bar->min_size.y = 5.0f;
    run_.detail = run_.top->adopt(label("", 15.0f, TovrinArt::AQUA));

    run_.encounters = root_->add<ui::Column>(5.0f);
    run_.encounters->anchors = {1.0f, 0.0f, 1.0f, 0.0f};
    // Measured from the right edge: the cards get a column 172 units wide (191 - 19), starting 146
    // down.
    run_.encounters->offsets = {-191.0f, 146.0f, -19.0f, 146.0f};

    run_.tip = root_->adopt(label("", 22.0f, TovrinArt::PAPER));
    run_.tip->look.align = ui::TextAlign::CENTER;
    run_.tip->anchors = {0.0f, 1.0f, 1.0f, 1.0f};
    // Anchored to the bottom edge, the tip fills a band 79 units high, from 144 to 65 above it.
    run_.tip->offsets = {17.0f, -144.0f, -17.0f, -65.0f};
    build_lesson_spot();
    show_hud(false);
}

// Hiding also drops the cards, so the next run does not open with those of the last one.
void TovrinHud::show_hud(bool shown) {
    run_.top->set_visible(shown);
    run_.tip->set_visible(shown);
    run_.encounters->set_visible(shown);
    if (!shown) clear_encounters();
}

void TovrinHud::clear_encounters() {
    run_.encounters->remove_children();
    clear_lesson();
}

void TovrinHud::show_encounter(std::string_view item, std::string_view outcome, const Color& tint) {
    // New cards go in at index 0, so the last child is the oldest. With two showing, a third
    // removes that one at once, without waiting for its fade.
    if (run_.encounters->children().size() >= MAX_CARDS) run_.encounters->detach(run_.encounters->children().back().get());
    ui::BoxStyle s = style(NIGHT, tint.darkened(0.2f), 12.0f, 5.0f);
    s.border.right = 3.0f;
    auto card = std::make_unique<ui::Panel>(s);
    card->mouse_filter = ui::MouseFilter::IGNORE;
    auto* column = card->add<ui::Column>(-2.0f);
    column->adopt(label(item, 17.0f, TEXT, false))->look.align = ui::TextAlign::RIGHT;
    column->adopt(label(outcome, 13.0f, tint, false))->look.align = ui::TextAlign::RIGHT;
    // The card is moved away here, so the animation below has to use the pointer that adopt
    // returns.
    ui::Panel* shown = run_.encounters->adopt(std::move(card), 0);
    tree_.animate(*shown)
        .track(1.0f, 0.0f, CARD_FADE_SECONDS, ui::Ease::LINEAR, [shown](float o) { shown->opacity = o; },
               CARD_HOLD_SECONDS)
        .then([shown] { shown->queue_free(); });
}

void TovrinHud::hud_values(const TovrinRunner& runner, std::int64_t stopwatches, std::string_view tip_text,
                           std::string_view detail_text) {
    show(*run_.live_score, "%lld", static_cast<long long>(runner.score));
    show(*run_.live_water, "%d", runner.water);
    show(*run_.live_rewinds, "%lld", static_cast<long long>(stopwatches));
    const double left = runner.power_remaining();
    // While a jetpack has distance left, this label shows the whole score multiplier; otherwise it
    // shows the focus multiplier alone.
    if (runner.power_kind == TovrinEncounter::Kind::JETPACK && left > 0.0)
        show(*run_.live_focus, "SCORE   ×%.2f", runner.multiplier());
    else
        show(*run_.live_focus, "FOCUS   ×%.2f", runner.focus_multiplier());
    // The cast drops the fraction: 99.9 shows as 99 m.
    show(*run_.live_meters, "%d m", int(runner.distance));
    run_.live_haze->set_visible(runner.haze_time > 0.0);
    if (runner.haze_time > 0.0) show(*run_.live_haze, "HAZY VISION  %.1f s", runner.haze_time);
    run_.power_badge->set_visible(left > 0.0);
    if (left > 0.0) {
        // The restyle comes before the value is set because it also gives the bar the maximum for
        // this kind.
        if (runner.power_kind != shown_power_) restyle_badge(runner.power_kind);
        const std::string_view name = TovrinEncounter::power_name(runner.power_kind);
        // Rounded up, so the last 0.3 m reads 1 m and a visible badge never says 0 m. The name is
        // a string_view, which need not end in a null, hence the explicit length.
        show(*run_.power_text, "%.*s   ·   %d m", int(name.size()), name.data(), int(std::ceil(left)));
        run_.power_bar->set_value(float(left));
    }
    run_.tip->set_text(tip_text);
    run_.detail->set_text(detail_text);
}

// Remembers the kind it styled for, so hud_values calls it on a change of power and not on each
// frame.
void TovrinHud::restyle_badge(TovrinEncounter::Kind kind) {
    shown_power_ = kind;
    const Color tone = TovrinPowerArt::tint(kind);
    run_.power_badge->style = style(NIGHT, tone, 11.0f, 6.0f);
    run_.power_bar->fill = style(tone, tone, 3.0f, 0.0f);
    run_.power_bar->track = style(PANEL, PANEL, 3.0f, 0.0f);
    // The bar runs in metres: its full length is the distance this kind grants, and hud_values
    // feeds it the metres left.
    run_.power_bar->maximum = float(TovrinRunner::power_meters(kind));
    run_.power_badge->invalidate();
}

}  // namespace solvane

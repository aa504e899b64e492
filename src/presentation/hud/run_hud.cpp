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

constexpr double CARD_HOLD_SECONDS = 2.05;
constexpr double CARD_FADE_SECONDS = 0.24;
constexpr std::size_t MAX_CARDS = 2;

// `text` through a pattern into a label, without building a string when nothing changed.
template <class... Values>
void show(ui::Label& label, const char* pattern, Values... values) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, values...);
    label.set_text(text);
}

}  // namespace

void TovrinHud::build_run_hud() {
    top = root->add<ui::Column>(8.0f);
    top->anchors = {0.0f, 0.0f, 1.0f, 0.0f};
    top->offsets = {20.0f, 42.0f, -20.0f, 42.0f};
    ui::Row* pills = line(*top, 8.0f);
    live_score = pill(*pills, "SCORE", "0", true);
    live_water = pill(*pills, "WATER", "0");
    live_rewinds = pill(*pills, "REWINDS", "10");
    pause_button = pills->adopt(button("Ⅱ", "pause"));
    pause_button->min_size = PAUSE_SIZE;
    pause_button->set_font(display_font, 27.0f);  // one glyph has to read at a glance, mid-run
    pause_button->tooltip = "Pause";
    ui::Row* focus_row = line(*top, 8.0f);
    live_focus = focus_row->adopt(label("FOCUS   ×1.00", 19.0f, TovrinArt::LIME));
    live_focus->look.wrap = false;
    live_focus->expand_h = true;
    live_meters = focus_row->adopt(label("0 m", 19.0f, TovrinArt::PAPER));
    live_meters->look.wrap = false;
    live_haze = top->adopt(label("", 18.0f, TovrinArt::AMBER));
    live_haze->set_visible(false);
    power_badge = top->add<ui::Panel>(style(NIGHT, EDGE, 11.0f, 6.0f));
    power_badge->min_size.x = 200.0f;
    power_badge->align_h = ui::Align::BEGIN;
    power_badge->mouse_filter = ui::MouseFilter::IGNORE;
    power_badge->set_visible(false);
    auto* badge_column = power_badge->add<ui::Column>(4.0f);
    power_text = badge_column->adopt(label("", 17.0f, TEXT, false));
    power_text->look.wrap = false;
    power_bar = badge_column->add<ui::ProgressBar>();
    power_bar->min_size.y = 5.0f;
    detail = top->adopt(label("", 15.0f, TovrinArt::AQUA));

    encounters = root->add<ui::Column>(5.0f);
    encounters->anchors = {1.0f, 0.0f, 1.0f, 0.0f};
    encounters->offsets = {-191.0f, 146.0f, -19.0f, 146.0f};

    tip = root->adopt(label("", 22.0f, TovrinArt::PAPER));
    tip->look.align = ui::TextAlign::CENTER;
    tip->anchors = {0.0f, 1.0f, 1.0f, 1.0f};
    tip->offsets = {17.0f, -144.0f, -17.0f, -65.0f};
    build_lesson_spot();
    show_hud(false);
}

void TovrinHud::show_hud(bool shown) {
    top->set_visible(shown);
    tip->set_visible(shown);
    encounters->set_visible(shown);
    if (!shown) clear_encounters();
}

void TovrinHud::clear_encounters() {
    encounters->remove_children();
    clear_lesson();
}

void TovrinHud::show_encounter(std::string_view item, std::string_view outcome, const Color& tint) {
    if (encounters->children().size() >= MAX_CARDS) encounters->detach(encounters->children().back().get());
    ui::BoxStyle s = style(NIGHT, tint.darkened(0.2f), 12.0f, 5.0f);
    s.border.right = 3.0f;
    auto card = std::make_unique<ui::Panel>(s);
    card->mouse_filter = ui::MouseFilter::IGNORE;
    auto* column = card->add<ui::Column>(-2.0f);
    column->adopt(label(item, 17.0f, TEXT, false))->look.align = ui::TextAlign::RIGHT;
    column->adopt(label(outcome, 13.0f, tint, false))->look.align = ui::TextAlign::RIGHT;
    ui::Panel* shown = encounters->adopt(std::move(card), 0);
    tree.animate(*shown)
        .track(1.0f, 0.0f, CARD_FADE_SECONDS, ui::Ease::LINEAR, [shown](float o) { shown->opacity = o; },
               CARD_HOLD_SECONDS)
        .then([shown] { shown->queue_free(); });
}

void TovrinHud::hud_values(const TovrinRunner& runner, std::int64_t stopwatches, std::string_view tip_text,
                           std::string_view detail_text) {
    show(*live_score, "%lld", static_cast<long long>(runner.score));
    show(*live_water, "%d", runner.water);
    show(*live_rewinds, "%lld", static_cast<long long>(stopwatches));
    const double left = runner.power_remaining();
    if (runner.power_kind == TovrinEncounter::Kind::JETPACK && left > 0.0)
        show(*live_focus, "SCORE   ×%.2f", runner.multiplier());
    else
        show(*live_focus, "FOCUS   ×%.2f", runner.focus_multiplier());
    show(*live_meters, "%d m", int(runner.distance));
    live_haze->set_visible(runner.haze_time > 0.0);
    if (runner.haze_time > 0.0) show(*live_haze, "HAZY VISION  %.1f s", runner.haze_time);
    power_badge->set_visible(left > 0.0);
    if (left > 0.0) {
        if (runner.power_kind != shown_power) restyle_badge(runner.power_kind);
        const std::string_view name = TovrinEncounter::power_name(runner.power_kind);
        show(*power_text, "%.*s   ·   %d m", int(name.size()), name.data(), int(std::ceil(left)));
        power_bar->set_value(float(left));
    }
    tip->set_text(tip_text);
    detail->set_text(detail_text);
}

void TovrinHud::restyle_badge(TovrinEncounter::Kind kind) {
    shown_power = kind;
    const Color tone = TovrinPowerArt::tint(kind);
    power_badge->style = style(NIGHT, tone, 11.0f, 6.0f);
    power_bar->fill = style(tone, tone, 3.0f, 0.0f);
    power_bar->track = style(PANEL, PANEL, 3.0f, 0.0f);
    power_bar->maximum = float(TovrinRunner::power_meters(kind));
    power_badge->invalidate();
}

}  // namespace solvane

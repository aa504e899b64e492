#include "content/risk_lessons.h"
#include "presentation/gallery/interface_scenes.h"

#include <set>

#include "content/heroes.h"
#include "platform/ui/check_box.h"
#include "platform/ui/scroll_list.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_field.h"
#include "presentation/road/power_art.h"

namespace solvane {
namespace {

constexpr int HUD_RUN_TICKS = 540;  // nine seconds into a run: the street is busy

AppEvent pointer_at(AppEvent::Type type, glm::vec2 units, float scale, long long id) {
    AppEvent e;
    e.type = type;
    e.x = units.x * scale;
    e.y = units.y * scale;
    e.pointer = id;
    return e;
}

ui::Button* sample_button(TovrinHud& hud, ui::Row& row, const char* text, const std::string& id, bool primary = false,
                          ButtonAccent accent = ButtonAccent::NONE) {
    auto* b = row.adopt(hud.button(text, id, primary, accent));
    b->expand_h = true;
    return b;
}

void stage_kit(TovrinShell& shell, const GameOptions& options, bool focus_button) {
    TovrinHud& hud = shell.hud;
    hud.layer(options.width, options.height);  // the canvas size, which the confetti spreads over
    hud.bottom_panel("THE KIT", "Every control", "Pills, buttons in each state, a field, a box, a slider, a list.");
    hud.add_trophy();
    ui::Row* halves = hud.line(*hud.stack(), 14.0f);
    auto* left = halves->add<ui::Column>(9.0f);
    auto* right = halves->add<ui::Column>(9.0f);
    left->expand_h = right->expand_h = true;

    ui::Row* pills = hud.line(*left, 8.0f);
    ui::Label* points = hud.pill(*pills, "SCORE", "0", true);
    hud.pill(*pills, "WATER", "37");
    ui::Row* first = hud.line(*left, 8.0f);
    sample_button(hud, *first, "Normal", "quiz");
    ui::Button* hovered = sample_button(hud, *first, "Hovered", "heroes", false, ButtonAccent::HEROES);
    ui::Row* second = hud.line(*left, 8.0f);
    ui::Button* pressed = sample_button(hud, *second, "Pressed", "shop", false, ButtonAccent::SHOP);
    sample_button(hud, *second, "Disabled", "play", true)->disabled = true;
    ui::Row* third = hud.line(*left, 8.0f);
    ui::Button* focused = sample_button(hud, *third, "Focused", "settings", false, ButtonAccent::SETTINGS);
    sample_button(hud, *third, "▶  Play", "play", true);
    ui::Row* fourth = hud.line(*left, 8.0f);
    sample_button(hud, *fourth, "★  Gold", "leaderboard", false, ButtonAccent::GOLD);
    sample_button(hud, *fourth, "✦\nTwo lines", "mission", false, ButtonAccent::MISSIONS);

    auto* field = right->adopt(hud.text_field(18.0f));
    field->placeholder = "Player name";
    field->set_text("Runner ");
    auto* check = right->adopt(hud.check_box("I’m 18 or older", 18.0f));
    check->checked = true;
    right->add<ui::Slider>()->set_value(0.65f, false);
    auto* list = right->add<ui::ScrollList>("kit");
    list->min_size.y = 120.0f;
    auto* rows = list->add<ui::Column>(6.0f);
    for (int i = 1; i <= 12; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d.  Runner %c   %d m", i, char('A' + i), 2000 - i * 97);
        rows->adopt(hud.label(text, 18.0f, TovrinHud::TEXT, false));
    }
    auto* bar = right->add<ui::ProgressBar>();
    bar->min_size.y = 8.0f;
    bar->track = TovrinHud::style(TovrinHud::PANEL, TovrinHud::EDGE, 4.0f, 0.0f);
    bar->fill = TovrinHud::style(TovrinArt::AQUA, TovrinArt::AQUA, 4.0f, 0.0f);
    bar->maximum = 75.0f;
    bar->set_value(48.0f);

    hud.record_burst(*points, 4321);
    hud.layer(options.width, options.height);
    hud.lay_out();
    list->set_scroll(70.0f);
    const float s = hud.tree().scale();
    hud.handle(pointer_at(AppEvent::Type::POINTER_MOVE, hovered->rect.centre(), s, 0));
    hud.handle(pointer_at(AppEvent::Type::POINTER_DOWN, pressed->rect.centre(), s, 7));
    if (focus_button) {
        hud.focus(focused);
    } else {
        hud.focus(field);
        AppEvent composing;
        composing.type = AppEvent::Type::TEXT_EDITING;
        composing.text = "ñ";
        hud.handle(composing);
    }
    hud.frame(0.3);  // the confetti mid-burst
}

void stage_hud(TovrinShell& shell) {
    shell.start_run();
    for (int i = 0; i < HUD_RUN_TICKS; ++i) shell.tick();
    TovrinRunner& runner = shell.session().staged_runner();
    runner.power_kind = TovrinEncounter::Kind::MAGNET;
    runner.power_end = runner.distance + 42.3;
    runner.haze_time = 3.4;
    shell.run_tip = "Risky items cost points and cloud your vision. Stay clear!";
    shell.hud.show_encounter("Water", "+1 water", TovrinArt::AQUA);
    shell.hud.show_encounter("Vape", "−40 points · hazy vision", TovrinArt::ALERT);
    using Kind = TovrinEncounter::Kind;
    shell.hud.show_lesson("Vape", TovrinRiskLessons::of(Kind::VAPE, 0, TovrinEncounter::Hwindi::NONE)->reason);
}

}  // namespace

bool shows_notices(const std::string& name) { return name == "home_notice" || name == "home_timebreaker"; }

bool is_interface_scene(const std::string& name) {
    static const std::set<std::string> SCENES{"kit", "kit_focus", "hud", "home_notice", "home_timebreaker"};
    return SCENES.count(name) != 0;
}

void stage_interface_scene(TovrinShell& shell, const GameOptions& options) {
    if (options.scene == "kit" || options.scene == "kit_focus") stage_kit(shell, options, options.scene == "kit_focus");
    else if (options.scene == "hud") stage_hud(shell);
    else if (options.scene == "home_timebreaker") {
        shell.load_hero("veska");
        shell.hud.show_home(shell.profile(), TovrinHeroes::lookup("veska"), true);
    }
}

}  // namespace solvane

// Every screen and state as the interface lays it out on a tall phone, a desktop window and a
// wide phone, read through the --dump-ui data: nothing off the screen or under the safe area,
// no two controls on top of each other, the hero in view beside a wide layout's menus, and the
// keyboard's focus where a keyboard player expects it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/risk_lessons.h"
#include "presentation/hud/text_size.h"
#include "presentation/gallery/screen_scenes.h"
#include "support/shell_rig.h"

namespace solvane {
namespace {

using nlohmann::json;
using testing::ShellRig;

struct Shape {
    int width, height;
    ui::Insets safe;  // pixels: a notch at the top of the tall phone, at the left of the wide one
};
const Shape SHAPES[] = {{1080, 2340, {0, 90, 0, 40}}, {1280, 720, {}}, {2400, 1080, {90, 0, 0, 0}}};

struct Staged {
    const char* scene;
    const char* variant;  // empty for the world's own screens, staged by their actions
};
const Staged SCREENS[] = {
    {"home", ""},          {"heroes", ""},           {"shop", ""},           {"run", ""},
    {"pause", "run"},      {"second_chance", "normal"}, {"second_chance", "practice"}, {"second_chance", "rewind"},
    {"results", "record"}, {"results", "hazy"},      {"results", "unsaved"}, {"results", "practice"},
    {"results", "guest"},  {"results", "member"},    {"quiz", "question"},   {"quiz", "right"},
    {"quiz", "completed"}, {"choice", "fresh"},      {"choice", "accepted"}, {"leaderboard", "rows"},
    {"leaderboard", "loading"}, {"leaderboard", "unavailable"}, {"leaderboard", "empty"},
    {"account", "sign_in"}, {"account", "registration"}, {"account", "signed_in"}, {"account", "not_configured"},
    {"heroes_screen", "guardian"}, {"heroes_screen", "timebreaker"}, {"shop", "first"}, {"sales", "veska"},
    {"gear", "350"},       {"settings", "home"},     {"audio", "levels"},    {"credits", "music"},
};

ShellSetup with_fonts() {
    ShellSetup setup;
    std::string problems;
    setup.hud_assets = TovrinHud::load_assets(problems);
    return setup;
}

void stage(TovrinShell& shell, const Staged& s) {
    const std::string scene = s.scene;
    if (*s.variant) {
        std::string error;
        ASSERT_TRUE(stage_screen_scene(shell, scene, s.variant, error)) << error;
    } else if (scene == "run") {
        shell.action("play");
        for (int i = 0; i < 60; ++i) shell.tick();
    } else if (scene != "home") {
        shell.action(scene);
    }
    shell.frame(1.0 / 60.0);
}

json dump(TovrinShell& shell, const Shape& shape) {
    shell.hud.set_safe_area(shape.safe);
    const auto text = shell.ui_dump(shape.width, shape.height);
    return text ? json::parse(*text) : json();
}

struct Box {
    double x, y, w, h;
    explicit Box(const json& j) : x(j["x"]), y(j["y"]), w(j["w"]), h(j["h"]) {}
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    // Overlapping by more than `slack` pixels both ways.
    bool overlaps(const Box& o, double slack) const {
        return std::min(right(), o.right()) - std::max(x, o.x) > slack &&
               std::min(bottom(), o.bottom()) - std::max(y, o.y) > slack;
    }
};

bool text_or_target(const json& c) {
    const std::string kind = c["kind"];
    return kind == "button" || kind == "label" || kind == "field" || kind == "check" || kind == "slider";
}

class ScreenLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ShellSetup setup = with_fonts();
        if (!setup.hud_assets.body_font) GTEST_SKIP() << "the fonts are not installed";
        rig.emplace(std::move(setup));
    }
    std::optional<ShellRig> rig;
};

TEST_F(ScreenLayout, EveryScreenFitsItsShapeWithoutOverlapsAtEveryTextSize) {
    for (const Staged& s : SCREENS) for (int percent : TEXT_SIZES) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        stage(shell, s);
        shell.hud.set_text_size(percent);
        for (const Shape& shape : SHAPES) {
            SCOPED_TRACE(std::string(s.scene) + ":" + s.variant + " at " + std::to_string(shape.width) + "x" +
                         std::to_string(shape.height) + " " + std::to_string(percent) + "%");
            const json ui = dump(shell, shape);
            ASSERT_TRUE(ui.is_object());
            const Box safe(ui["safe"]);
            std::vector<json> shown;
            for (const json& c : ui["controls"]) {
                const Box b(c);
                EXPECT_TRUE(b.x >= safe.x - 1 && b.y >= safe.y - 1 && b.right() <= safe.right() + 1 &&
                            b.bottom() <= safe.bottom() + 1)
                    << "outside the safe area: " << c.dump();
                if (text_or_target(c) && !c["shaded"].get<bool>()) shown.push_back(c);
            }
            // A pill's two lines touch by a unit of the canvas, as drawn.
            const double touch = ui["scale"].get<double>() + 0.5;
            for (std::size_t i = 0; i < shown.size(); ++i)
                for (std::size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Box(shown[i]).overlaps(Box(shown[j]), touch))
                        << shown[i].dump() << "\n over " << shown[j].dump();
        }
    }
}

TEST_F(ScreenLayout, AWideLayoutLeavesTheHeroInView) {
    for (const char* scene : {"home", "heroes", "shop"}) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        stage(shell, {scene, ""});
        for (const Shape& shape : {SHAPES[1], SHAPES[2]}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(shape.width));
            const json ui = dump(shell, shape);
            ASSERT_FALSE(ui["hero"].is_null());
            const Box hero(ui["hero"]);
            EXPECT_GE(hero.x, 0.0);
            EXPECT_LE(hero.right(), double(shape.width));
            for (const json& c : ui["controls"]) {
                const bool covers = (c["kind"] == "panel" || c["kind"] == "button") && hero.overlaps(Box(c), 0.0);
                EXPECT_FALSE(covers) << c.dump();
            }
        }
    }
}

// The longest first-meeting reason, to show the tallest card.
std::string_view longest_reason() {
    std::string_view longest;
    for (const RiskLesson& lesson : TovrinRiskLessons::ALL)
        if (lesson.reason.size() > longest.size()) longest = lesson.reason;
    return longest;
}

TEST_F(ScreenLayout, AFirstMeetingCardStandsClearOfTheRunnerInEveryLaneAndOfTheCornerCards) {
    const Shape tablet{1024, 768, {}};
    for (const Shape& shape : {SHAPES[0], SHAPES[1], SHAPES[2], tablet}) for (int percent : TEXT_SIZES) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        shell.hud.set_text_size(percent);
        shell.action("play");
        TovrinRunner& runner = shell.session().staged_runner();
        runner.track.clear();
        runner.next_row = 100000;  // an empty road: nothing ends the run while the runner changes lanes
        for (const Command move : {Command::LEFT, Command::RIGHT, Command::RIGHT}) {
            SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                         std::to_string(percent) + "% in lane " + std::to_string(runner.lane + (move == Command::LEFT ? -1 : 1)));
            shell.command(move);
            for (int i = 0; i < 90; ++i) {  // the lane change done and the camera settled
                shell.tick();
                shell.frame(TovrinRunner::TICK_SECONDS);
            }
            shell.hud.show_encounter("Water", "+1 water", TovrinArt::AQUA);
            shell.hud.show_encounter("Vape", "−7 points", TovrinArt::ALERT);
            shell.hud.show_lesson("Unsafe substance offer", longest_reason());
            const json ui = dump(shell, shape);
            ASSERT_FALSE(ui["hero"].is_null());
            const auto card = std::find_if(ui["controls"].begin(), ui["controls"].end(),
                                           [](const json& c) { return c["action"] == "lesson"; });
            ASSERT_NE(card, ui["controls"].end());
            const Box at(*card);
            EXPECT_FALSE(at.overlaps(Box(ui["hero"]), 0.0)) << "over the runner: " << card->dump() << ui["hero"].dump();
            const Box safe(ui["safe"]);
            EXPECT_TRUE(at.x >= safe.x && at.right() <= safe.right() && at.y >= safe.y && at.bottom() <= safe.bottom())
                << card->dump();
            for (const json& c : ui["controls"]) {
                const std::string text = c["text"];
                if (text == "Unsafe substance offer" || text == longest_reason()) {
                    // The dump rounds pixels to a tenth.
                    EXPECT_GE(c["font_px"].get<double>() / ui["scale"].get<double>(), TovrinHud::LESSON_TEXT_SIZE - 0.05);
                    continue;
                }
                if (&c == &*card || !text_or_target(c)) continue;
                EXPECT_FALSE(at.overlaps(Box(c), 1.0)) << "over " << c.dump();
            }
        }
    }
}

// A phone 1080 px and 411 dp wide: 2.625 px to the dp (and to the sp at the default font scale).
constexpr double PHONE_DENSITY = 2.625;

TEST_F(ScreenLayout, AtTheLargestSizeEveryTouchTargetIsComfortableAndTheTextReadable) {
    for (const Staged& s : SCREENS) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        stage(shell, s);
        shell.hud.set_text_size(150);  // also for the member's own profile, staged with its own prefs
        SCOPED_TRACE(std::string(s.scene) + ":" + s.variant);
        const json ui = dump(shell, SHAPES[0]);
        for (const json& c : ui["controls"]) {
            if (c["shaded"].get<bool>()) continue;
            const double sp = c["font_px"].get<double>() / PHONE_DENSITY;
            const bool target = c["kind"] == "button" || c["kind"] == "field" || c["kind"] == "check";
            if (target) {
                EXPECT_GE(c["h"].get<double>() / PHONE_DENSITY, 48.0) << c.dump();
            }
            if (c["kind"] == "button") {
                EXPECT_GE(sp, 12.0) << c.dump();
            }
            // Body text is 18 units and up; captions (the pills' titles, kickers) stay above 10 sp.
            const bool body = c["font_px"].get<double>() / ui["scale"].get<double>() >= 18.0;
            if (c["kind"] == "label") {
                EXPECT_GE(sp, body ? 12.0 : 10.0) << c.dump();
            }
        }
    }
}

TEST_F(ScreenLayout, TheTextSizeIsStoredScalesTheCanvasAndIsOfferedOnceOnASmallPhone) {
    TovrinShell& shell = *rig->shell;
    shell.hud.layer(1080, 2340);
    shell.action("settings");
    shell.action("text_size");
    EXPECT_EQ(text_size_of(shell.profile().preferences()), 125);
    // A press placed before the next frame lands, after it, on the control it was aimed at.
    const auto back = shell.hud.control_centre("back_settings", false);
    ASSERT_TRUE(back);
    shell.hud.layer(1080, 2340);
    EXPECT_EQ(shell.hud.hit(*back / shell.hud.tree().scale())->name, "back_settings");
    EXPECT_EQ(dump(shell, SHAPES[0])["scale"], 1.5 * 1.25);
    EXPECT_TRUE(shell.hud.control_centre("Text size   ·   125%", true));
    shell.action("text_size");
    shell.action("text_size");
    EXPECT_EQ(text_size_of(shell.profile().preferences()), 100);
    // A new start reads it back; a desktop is never asked.
    shell.action("text_size");
    rig->restart();
    EXPECT_EQ(rig->shell->hud.text_size(), 125);
    rig->shell->viewport(1080, 2340);
    EXPECT_EQ(rig->shell->screen(), ScreenId::HOME);

    // A fresh phone at 420 dpi is asked once; the answer is kept.
    ShellSetup phone_setup = with_fonts();
    phone_setup.handheld = true;
    phone_setup.display_dpi = 420.0f;
    ShellRig phone(phone_setup);
    phone.shell->viewport(1080, 2340);
    EXPECT_EQ(phone.shell->screen(), ScreenId::TEXT_SIZE_OFFER);
    phone.shell->action("text_size_larger");
    EXPECT_EQ(phone.shell->screen(), ScreenId::HOME);
    EXPECT_EQ(phone.shell->hud.text_size(), 125);
    phone.shell->action("text_size");
    phone.shell->action("text_size");  // back to 100 % from Settings
    phone.restart();
    phone.shell->viewport(1080, 2340);
    EXPECT_EQ(phone.shell->screen(), ScreenId::HOME);
    EXPECT_EQ(phone.shell->hud.text_size(), 100);
}

AppEvent key_down(Key key) {
    AppEvent e;
    e.type = AppEvent::Type::KEY_DOWN;
    e.key = key;
    return e;
}

// The action ids the keyboard's focus visits from the screen's opening, in Tab order, until it
// comes round again; each one lies below the one before, or beside it in the same row.
std::vector<std::string> tab_order(TovrinShell& shell, const Shape& shape) {
    std::vector<std::string> order;
    std::optional<Box> last;
    for (int step = 0; step < 20; ++step) {
        const json ui = dump(shell, shape);
        const auto focused = std::find_if(ui["controls"].begin(), ui["controls"].end(),
                                          [](const json& c) { return c["focused"].get<bool>(); });
        if (focused == ui["controls"].end()) break;
        const std::string id = (*focused)["action"];
        if (!order.empty() && id == order.front()) break;
        const Box at(*focused);
        if (last) {
            const bool below = at.y >= last->bottom() - 1.0;
            const bool beside = at.x >= last->right() - 1.0 && at.y < last->bottom() && at.bottom() > last->y;
            EXPECT_TRUE(below || beside) << id << " comes after " << order.back() << " out of the reading order";
        }
        order.push_back(id);
        last = at;
        shell.hud.handle(key_down(Key::TAB));
    }
    return order;
}

TEST_F(ScreenLayout, AKeyboardPlayerFindsTheFirstControlFocusedAndTabFollowsTheReadingOrder) {
    using Ids = std::vector<std::string>;
    struct Case { Staged screen; Ids order; };
    for (const Case& c : {
             Case{{"home", ""}, Ids{"play", "join_home", "heroes", "mission", "shop", "settings"}},
             {{"pause", "run"}, Ids{"resume", "end", "paused_settings"}},
             {{"second_chance", "normal"}, Ids{"rewind", "end"}},
             {{"settings", "home"}, Ids{"option/haptics", "option/steady_camera", "option/strong_cues", "text_size", "option/graphics", "lessons_again",
                                        "debug", "audio_settings", "back_settings"}},
             // No rows: the empty list takes no Tab.
             {{"leaderboard", "unavailable"}, Ids{"ranked_standard", "ranked_rewind", "share_challenge", "home",
                                                  "account", "join_rank"}},
             {{"heroes", ""}, Ids{"hero_previous", "hero_next", "home"}},  // the selected hero: Select is off
             {{"results", "guest"}, Ids{"play", "join_rank", "home", "result_leaderboard"}},
         }) {
        rig->restart();
        TovrinShell& shell = *rig->shell;
        shell.hud.handle(key_down(Key::UNKNOWN));  // the player has used the keyboard
        if (std::string(c.screen.scene) == "home") shell.show_home();
        stage(shell, c.screen);
        // The round of Tabs ends where it began, so the wide shape starts from the first control too.
        for (const Shape& shape : {SHAPES[0], SHAPES[1]}) {
            SCOPED_TRACE(std::string(c.screen.scene) + " at " + std::to_string(shape.width));
            EXPECT_EQ(tab_order(shell, shape), c.order);
        }
    }
}

}  // namespace
}  // namespace solvane

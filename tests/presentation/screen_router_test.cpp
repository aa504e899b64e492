// The router of the menu screens: who is asked for an action first, and when a screen is told it
// is left.
#include "presentation/shell/screen_router.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace solvane {
namespace {

// Writes down every call it gets, with the screen the router showed at that moment.
class LoggingScreen final : public Screen {
public:
    // The screen keeps references to the router and the log, so both must outlive it;
    // RouterFixture sees to that by the order of its members.
    LoggingScreen(std::string name, std::string own_action, const ScreenRouter& router, std::vector<std::string>& log)
        : name_(std::move(name)), own_(std::move(own_action)), router_(router), log_(log) {}
    void enter() override { note("enter"); }
    // The question is logged before it is answered, so a refusal leaves a line too. Both test
    // screens accept "shared", which makes the log show who was asked first.
    bool act(const std::string& id) override {
        note("asked " + id);
        return id == own_ || id == "shared";
    }
    void update(double) override { note("update"); }
    void leave() override { note("leave"); }
    void online_changed() override { note("online changed"); }
    void save_pending() override { note("save pending"); }
    void viewport(int width, int height) override {
        note("viewport " + std::to_string(width) + "x" + std::to_string(height));
    }

private:
    // The router is read at the moment of the call, not when the screen is built. That is how the
    // tests see whether the router changes the screen shown before or after it calls a method.
    void note(const std::string& what) {
        log_.push_back(name_ + " " + what + " (" + std::string(screen_name(router_.shown())) + " shown)");
    }
    std::string name_, own_;
    const ScreenRouter& router_;
    std::vector<std::string>& log_;
};

// The log is declared before the router, so it is built first and destroyed last, after the
// screens the router owns. Settings is added before heroes, and the tests below rely on that
// order.
struct RouterFixture {
    RouterFixture() {
        router.add(ScreenId::SETTINGS, std::make_unique<LoggingScreen>("settings", "open_settings", router, log));
        router.add(ScreenId::HEROES, std::make_unique<LoggingScreen>("heroes", "open_heroes", router, log));
    }
    std::vector<std::string> log;
    ScreenRouter router;
};

// Heroes takes "shared", so settings hears nothing of it. "open_settings" is refused by heroes and
// then taken by settings, without changing the screen shown. "nobody" is refused by both, so act
// returns false.
TEST(ScreenRouter, TheScreenShownIsAskedFirstThenTheOthersInTheirOrder) {
    RouterFixture f;
    f.router.open(ScreenId::HEROES);
    f.log.clear();
    EXPECT_TRUE(f.router.act("shared"));
    EXPECT_TRUE(f.router.act("open_settings"));
    EXPECT_FALSE(f.router.act("nobody"));
    EXPECT_EQ(f.log, (std::vector<std::string>{
                         "heroes asked shared (heroes shown)",
                         "heroes asked open_settings (heroes shown)", "settings asked open_settings (heroes shown)",
                         "heroes asked nobody (heroes shown)", "settings asked nobody (heroes shown)"}));
}

TEST(ScreenRouter, AScreenIsLeftOnceAnotherIsShownAndNotWhenItIsBuiltAgain) {
    RouterFixture f;
    f.router.open(ScreenId::SETTINGS);
    f.router.open(ScreenId::SETTINGS);
    f.router.update(0.1);
    f.router.open(ScreenId::HEROES);
    // This leaves heroes as open would, but no screen is entered, so the log ends with the leave.
    f.router.show_without_object(ScreenId::RUN);
    f.router.update(0.1);  // the run has no screen object: nobody is updated
    EXPECT_EQ(f.router.shown(), ScreenId::RUN);
    EXPECT_EQ(f.log, (std::vector<std::string>{
                         "settings enter (settings shown)", "settings enter (settings shown)",
                         "settings update (settings shown)",
                         // A screen that is left already sees its successor shown.
                         "settings leave (heroes shown)", "heroes enter (heroes shown)",
                         "heroes leave (run shown)"}));
}

TEST(ScreenRouter, OnlineChangesAndSavesReachTheScreenShownTheViewportReachesEveryScreen) {
    RouterFixture f;
    f.router.open(ScreenId::HEROES);
    f.log.clear();
    f.router.online_changed();
    f.router.save_pending();
    f.router.viewport(1080, 2340);  // a screen not shown may open itself on it
    EXPECT_EQ(f.log, (std::vector<std::string>{
                         "heroes online changed (heroes shown)", "heroes save pending (heroes shown)",
                         "settings viewport 1080x2340 (heroes shown)", "heroes viewport 1080x2340 (heroes shown)"}));
    // Heroes was told of both events above while it was shown. Once left, it must hear neither;
    // the clear drops the line its leave has just written.
    f.router.show_without_object(ScreenId::RUN);
    f.log.clear();
    f.router.online_changed();
    f.router.save_pending();
    EXPECT_TRUE(f.log.empty()) << "the run has no screen object to tell";
}

}  // namespace
}  // namespace solvane

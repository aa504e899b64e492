/*
 * Checks how a single key event is read: as a steering command, a named action, a step back, or
 * nothing. key_outcome() decides from the event, the current screen and whether the run is saved,
 * and keeps no state between the calls made here.
 */
#include <gtest/gtest.h>

#include "presentation/shell/input_keys.h"

namespace solvane {
namespace {

// Builds a plain first press unless told otherwise, so the cases spell out only what is unusual
// about theirs.
AppEvent key(Key k, bool repeat = false, AppEvent::Type type = AppEvent::Type::KEY_DOWN) {
    AppEvent event;
    event.type = type;
    event.key = k;
    event.repeat = repeat;
    return event;
}

// Arrows and letters are two equal sets, with Space as a third way to jump.
TEST(InputKeys, SteeringKeys) {
    struct Case { Key key; Command command; };
    for (const Case& c : {Case{Key::LEFT, Command::LEFT}, {Key::A, Command::LEFT}, {Key::RIGHT, Command::RIGHT},
                          {Key::D, Command::RIGHT}, {Key::UP, Command::JUMP}, {Key::W, Command::JUMP},
                          {Key::SPACE, Command::JUMP}, {Key::DOWN, Command::SLIDE}, {Key::S, Command::SLIDE}}) {
        SCOPED_TRACE(int(c.key));
        const KeyOutcome outcome = key_outcome(key(c.key), ScreenId::RUN, false);
        EXPECT_EQ(outcome.kind, KeyOutcome::Kind::COMMAND);
        EXPECT_EQ(outcome.command, c.command);
    }
}

TEST(InputKeys, WhatEachPressDoes) {
    using K = KeyOutcome::Kind;
    // The command is not compared here, since none of these cases expects one.
    struct Case { const char* name; AppEvent event; ScreenId screen; bool saved; K kind; const char* action; };
    // Enter depends on both screen and flag: it plays from HOME unsaved, from RESULTS only when
    // saved, and not from LEADERBOARD even when saved. Repeats and releases are dropped before the
    // key's meaning counts, so a held Escape steps back just once.
    const Case cases[] = {
        {"a held key does not repeat", key(Key::LEFT, true), ScreenId::RUN, false, K::NOTHING, ""},
        {"a release is no press", key(Key::LEFT, false, AppEvent::Type::KEY_UP), ScreenId::RUN, false, K::NOTHING, ""},
        {"Enter plays from home", key(Key::ENTER), ScreenId::HOME, false, K::ACTION, "play"},
        {"Enter plays again once the run is saved", key(Key::ENTER), ScreenId::RESULTS, true, K::ACTION, "play"},
        {"Enter waits on an unsaved result", key(Key::ENTER), ScreenId::RESULTS, false, K::NOTHING, ""},
        {"Enter during a run", key(Key::ENTER), ScreenId::RUN, false, K::NOTHING, ""},
        {"Enter on the leaderboard", key(Key::ENTER), ScreenId::LEADERBOARD, true, K::NOTHING, ""},
        {"Escape goes back", key(Key::ESCAPE), ScreenId::PAUSED, false, K::BACK, ""},
        {"a held Escape goes back once", key(Key::ESCAPE, true), ScreenId::PAUSED, false, K::NOTHING, ""},
        {"an unbound key", key(Key::P), ScreenId::RUN, false, K::NOTHING, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyOutcome outcome = key_outcome(c.event, c.screen, c.saved);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.action, c.action);
    }
}

}  // namespace
}  // namespace solvane

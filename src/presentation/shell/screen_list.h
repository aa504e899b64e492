// Every place the player can be, each named once: its `ScreenId`, the text id that log lines,
// --dump-ui and scripts know it by, and the screen object that stands for it (`void` for the run,
// whose live view the shell draws itself). A new screen is its own files, its header here and its
// row in the list; the enum, the names and the registration all follow from the list.
#pragma once

#include "presentation/shell/screens/board_screens.h"
#include "presentation/shell/screens/hero_screens.h"
#include "presentation/shell/screens/home_screen.h"
#include "presentation/shell/screens/leave_unsaved_screen.h"
#include "presentation/shell/screens/mission_screens.h"
#include "presentation/shell/screens/results_screen.h"
#include "presentation/shell/screens/run_stop_screens.h"
#include "presentation/shell/screens/settings_screens.h"

// SCREEN(id, text id, screen object), in the order the router asks them for an action.
#define SOLVANE_SCREENS(SCREEN)                                   \
    SCREEN(HOME, "home", HomeScreen)                              \
    SCREEN(RUN, "run", void)                                      \
    SCREEN(PAUSED, "paused", PausedScreen)                        \
    SCREEN(SECOND_CHANCE, "second", SecondChanceScreen)           \
    SCREEN(REWIND, "rewind", RewindScreen)                        \
    SCREEN(RESULTS, "results", ResultsScreen)                     \
    SCREEN(LEAVE_UNSAVED, "leave_unsaved", LeaveUnsavedScreen)    \
    SCREEN(LEADERBOARD, "leaderboard", LeaderboardScreen)         \
    SCREEN(ACCOUNT, "account", AccountScreen)                     \
    SCREEN(HEROES, "heroes", HeroesScreen)                        \
    SCREEN(SHOP, "shop", ShopScreen)                              \
    SCREEN(SALES, "sales", SalesScreen)                           \
    SCREEN(GEAR_SHOP, "gear_shop", GearShopScreen)                \
    SCREEN(SETTINGS, "settings", SettingsScreen)                  \
    SCREEN(AUDIO_SETTINGS, "audio_settings", AudioSettingsScreen) \
    SCREEN(AUDIO_CREDITS, "audio_credits", AudioCreditsScreen)    \
    SCREEN(MISSION, "mission", MissionScreen)                     \
    SCREEN(MISSION_BONUS, "mission_bonus", MissionBonusScreen)    \
    SCREEN(TEXT_SIZE_OFFER, "text_size_offer", TextSizeOfferScreen)  // the larger text, offered once over home

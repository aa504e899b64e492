#include <gtest/gtest.h>

#include "presentation/screens/audio_levels.h"
#include "presentation/screens/settings_rules.h"

namespace solvane {
namespace {

Preferences prefs() {
    return Preferences::parse(R"({"sound":false,"haptics":true,"steady_camera":false,"strong_cues":true,
        "reduced_audio":true,"music_volume":0.55,"gameplay_volume":0.8,"ui_volume":0.33})");
}

TEST(SettingsRules, SwitchesShowTheirStates) {
    const std::vector<ScreenButton> release = settings_buttons(prefs(), true, false);
    const std::vector<ScreenButton> expected = {{"Haptics   ·   On", "option/haptics"},
                                                {"Steady camera   ·   Off", "option/steady_camera"},
                                                {"High-contrast cues   ·   On", "option/strong_cues"},
                                                {"Audio", "audio_settings"},
                                                {"Back", "back_settings"}};
    EXPECT_EQ(release, expected);
    const std::vector<ScreenButton> debug = settings_buttons(prefs(), true, true);
    ASSERT_EQ(debug.size(), 6u);
    EXPECT_EQ(debug[3], (ScreenButton{"Hitbox view   ·   On", "debug"}));
    EXPECT_EQ(settings_buttons(prefs(), false, true)[3].text, "Hitbox view   ·   Off");
}

TEST(SettingsRules, AudioSwitches) {
    const std::vector<ScreenButton> muted = audio_buttons(prefs());
    EXPECT_EQ(muted[0], (ScreenButton{"Audio  ·  Muted", "option/sound"}));
    EXPECT_EQ(muted[1], (ScreenButton{"Reduced audio effects  ·  On", "option/reduced_audio"}));
    EXPECT_EQ(muted[2], (ScreenButton{"Music credits", "audio_credits"}));
    EXPECT_EQ(muted[3], (ScreenButton{"Back", "audio_back"}));
    // Missing switches read as the profile's defaults: sound on, reduced effects off.
    const std::vector<ScreenButton> fresh = audio_buttons(Preferences::object());
    EXPECT_EQ(fresh[0].text, "Audio  ·  On");
    EXPECT_EQ(fresh[1].text, "Reduced audio effects  ·  Off");
}

TEST(SettingsRules, VolumeRows) {
    Preferences levels = prefs();
    levels["gameplay_volume"] = "loud";
    levels["ui_volume"] = 1.7;
    const std::vector<VolumeRow> rows = volume_rows(levels);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, "Music");
    EXPECT_EQ(rows[0].key, "music_volume");
    EXPECT_EQ(rows[0].value, 55);
    EXPECT_EQ(rows[1].title, "Gameplay sounds");
    EXPECT_EQ(rows[1].value, 80);  // not a number: the default level
    EXPECT_EQ(rows[2].title, "UI sounds");
    EXPECT_EQ(rows[2].value, 100);
    EXPECT_EQ(volume_rows(prefs())[2].value, 33);
    EXPECT_EQ(volume_percent(35), "35%");
    EXPECT_EQ(volume_percent(34.6), "35%");
    EXPECT_EQ(volume_percent(0), "0%");
}

TEST(SettingsRules, CreditsComeFromTheShippedFile) {
    EXPECT_EQ(credits_text("A · Menu\nB · Gameplay\n\n"), "A · Menu\nB · Gameplay");
    EXPECT_EQ(credits_text(""), "The music credits are missing from this build.");
}

TEST(PendingAudioLevels, ThreeMovesWithinTheDelaySaveOnceAfterTheLast) {
    PendingAudioLevels pending;
    const double frame = 1.0 / 60;
    int saves = 0;
    double saved_at = 0;
    double clock = 0;
    const auto run_until = [&](double until) {
        for (; clock < until - 1e-9; clock += frame) {
            if (pending.advance(frame)) {
                ++saves;
                saved_at = clock + frame;
                pending.clear();
            }
        }
    };
    pending.move("music_volume", 0.3);
    run_until(0.1);
    pending.move("music_volume", 0.35);
    run_until(0.2);
    pending.move("ui_volume", 1.4);
    EXPECT_EQ(pending.merged(prefs())["music_volume"], 0.35);
    EXPECT_EQ(pending.merged(prefs())["ui_volume"], 1.0);
    EXPECT_EQ(pending.merged(prefs())["sound"], false);
    run_until(1.0);
    EXPECT_EQ(saves, 1);
    EXPECT_NEAR(saved_at, 0.2 + PendingAudioLevels::SAVE_DELAY, 1.5 * frame);
    EXPECT_TRUE(pending.empty());
}

TEST(PendingAudioLevels, NothingPendingNeverAsksForASave) {
    PendingAudioLevels pending;
    EXPECT_FALSE(pending.advance(1.0));
    pending.move("music_volume", 0.5);
    pending.clear();
    EXPECT_FALSE(pending.advance(1.0));
    EXPECT_EQ(pending.merged(prefs()), prefs());
}

}  // namespace
}  // namespace solvane

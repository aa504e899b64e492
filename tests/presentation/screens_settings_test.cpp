/*
 * Checks the settings, audio and credits screens, the text size rules and the delayed saving of
 * volume changes. Stored JSON is wrapped in Preferences, and view functions turn that into button
 * labels, volume rows and text, with missing or damaged values read as defaults.
 * PendingAudioLevels sits between the volume controls and storage: it collects moves, can be
 * merged over the stored preferences at any moment, and reports through advance() when a save is
 * due, after which its caller clears it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "presentation/screens/audio_levels.h"
#include "presentation/screens/settings_rules.h"

#include "presentation/hud/text_size.h"

namespace solvane {
namespace {

using Document = Preferences::Document;

// The switches for sound and reduced effects are the opposite of their defaults, so a view that
// ignored the stored values would fail. Text size and graphics are left out on purpose of the 100%
// and Auto labels expected below.
Document stored_prefs() {
    return Document::parse(R"({"sound":false,"haptics":true,"steady_camera":false,"strong_cues":true,
        "reduced_audio":true,"music_volume":0.55,"gameplay_volume":0.8,"ui_volume":0.33})");
}

Preferences prefs() { return Preferences(stored_prefs()); }

// The first flag is the state of the hitbox view and the second decides whether its row exists at
// all. With the second off, eight buttons remain even though the first is on.
TEST(SettingsRules, SwitchesShowTheirStates) {
    const PanelView view = settings_view(prefs(), true, false, "Could not save this setting.", "Get help: …");
    EXPECT_EQ(view.kicker, "");
    EXPECT_EQ(view.title, "Settings");
    EXPECT_EQ(view.text, "Could not save this setting.\nGet help: …");
    // An empty error must not leave a blank line above the help text.
    EXPECT_EQ(settings_view(prefs(), true, false, "", "Get help: …").text, "Get help: …");
    const std::vector<ScreenButton>& release = view.buttons;
    const std::vector<ScreenButton> expected = {{"Haptics   ·   On", "option/haptics"},
                                                {"Steady camera   ·   Off", "option/steady_camera"},
                                                {"High-contrast cues   ·   On", "option/strong_cues"},
                                                {"Text size   ·   100%", "text_size"},
                                                {"Graphics   ·   Auto", "option/graphics"},
                                                {"Item cards   ·   Show again", "lessons_again"},
                                                {"Audio", "audio_settings"},
                                                {"Back", "back_settings"}};
    EXPECT_EQ(release, expected);
    const std::vector<ScreenButton> debug = settings_view(prefs(), true, true, "", "").buttons;
    ASSERT_EQ(debug.size(), 9u);
    // The extra row goes between Item cards and Audio, so Audio and Back move down by one.
    EXPECT_EQ(debug[6], (ScreenButton{"Hitbox view   ·   On", "debug"}));
    EXPECT_EQ(settings_view(prefs(), false, true, "", "").buttons[6].text, "Hitbox view   ·   Off");
}

// The sizes run 100, 125, 150 and back to 100. Everything else reads as 100: a number that is not
// offered, a string, a fraction, a negative and null.
TEST(TextSize, StoredSizesCycleAndDamagedOnesReadAsTheDefault) {
    struct Case { const char* stored; int size; int next; };
    for (const Case& c : {Case{"100", 100, 125}, {"125", 125, 150}, {"150", 150, 100}, {"130", 100, 125},
                          {"\"150\"", 100, 125}, {"1.5", 100, 125}, {"-150", 100, 125}, {"null", 100, 125}}) {
        SCOPED_TRACE(c.stored);
        Document stored = stored_prefs();
        // Parsed, not assigned as text, so that each case keeps its real JSON type; "150" in
        // quotes has to arrive as a string to be refused.
        stored["text_size"] = Document::parse(c.stored);
        const Preferences p(stored);
        EXPECT_EQ(text_size_of(p), c.size);
        EXPECT_EQ(next_text_size(text_size_of(p)), c.next);
    }
    EXPECT_EQ(text_size_of(prefs()), 100);
    Preferences large = prefs();
    large.choose_text_size(150);
    EXPECT_EQ(settings_view(large, false, false, "", "").buttons[3].text, "Text size   ·   150%");
}

// A 1080-px phone at 420 dpi shows the 18-unit body text at 10.3 sp and reaches 12 sp at 125 %;
// at 480 dpi only 150 % does. A desktop window at 96 dpi needs nothing.
TEST(TextSize, TheLargerSizeIsOfferedOnlyWhereTheBodyTextIsSmall) {
    // The expected value fits 18 units drawn at 1.5 times on a 1080 px side, which is 27 px, and
    // 27 * 160 / 420 is 10.29. At 150% the same sum gives 15.43.
    EXPECT_NEAR(body_text_sp(100, 1080, 420.0f), 10.29f, 0.01f);
    EXPECT_NEAR(body_text_sp(150, 1080, 420.0f), 15.43f, 0.01f);
    struct Case { int short_side; float dpi; int offered; };
    // The smallest size reaching 12 sp is offered. At 480 dpi the base is 9 sp, so 125% gives
    // 11.25 and falls short while 150% gives 13.5. A dpi of 0 offers nothing, as no physical size
    // can be worked out from it.
    for (const Case& c : {Case{1080, 420.0f, 125}, {1080, 480.0f, 150}, {1440, 560.0f, 125}, {720, 96.0f, 0},
                          {1080, 0.0f, 0}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(suggested_text_size(c.short_side, c.dpi), c.offered);
    }
}

TEST(SettingsRules, AudioSwitches) {
    const PanelView view = audio_view(prefs(), "");
    EXPECT_EQ(view.title, "Audio");
    const std::vector<ScreenButton>& muted = view.buttons;
    EXPECT_EQ(muted[0], (ScreenButton{"Audio  ·  Muted", "option/sound"}));
    EXPECT_EQ(muted[1], (ScreenButton{"Reduced audio effects  ·  On", "option/reduced_audio"}));
    EXPECT_EQ(muted[2], (ScreenButton{"Music credits", "audio_credits"}));
    EXPECT_EQ(muted[3], (ScreenButton{"Back", "audio_back"}));
    // Missing switches read as the profile's defaults: sound on, reduced effects off.
    const std::vector<ScreenButton> fresh = audio_view(Preferences(), "").buttons;
    EXPECT_EQ(fresh[0].text, "Audio  ·  On");
    EXPECT_EQ(fresh[1].text, "Reduced audio effects  ·  Off");
}

// Stored levels run from 0 to 1 and are shown as percent: 0.55 becomes 55, and 1.7 is held at the
// maximum of 100.
TEST(SettingsRules, VolumeRows) {
    Document levels = stored_prefs();
    levels["gameplay_volume"] = "loud";
    levels["ui_volume"] = 1.7;
    const std::vector<VolumeRow> rows = volume_rows(Preferences(levels));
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
    // Rounded to the nearest whole percent; cutting off would show 34%.
    EXPECT_EQ(volume_percent(34.6), "35%");
    EXPECT_EQ(volume_percent(0), "0%");
}

// Newlines at the end of the file are trimmed before the help text is added after one blank line.
// An empty file gives a message instead of an empty panel.
TEST(SettingsRules, CreditsComeFromTheShippedFile) {
    const PanelView view = credits_view("A · Menu\nB · Gameplay\n\n", "");
    EXPECT_EQ(view.title, "Music credits");
    EXPECT_EQ(view.text, "A · Menu\nB · Gameplay");
    // No licence button: the music is ours, not under an outside licence.
    EXPECT_EQ(view.buttons, (std::vector<ScreenButton>{{"Back", "audio_settings"}}));
    EXPECT_EQ(credits_view("", "").text, "The music credits are missing from this build.");
    EXPECT_EQ(credits_view("A · Menu\n", "Get help: …").text, "A · Menu\n\nGet help: …");
}

#ifdef SOLVANE_AUDIO_ASSETS
TEST(SettingsRules, TheShippedCreditsNameBothTracksAndOurLicence) {
    // The file name is appended directly, so the macro has to end with a path separator.
    std::ifstream in(std::string(SOLVANE_AUDIO_ASSETS) + "credits.txt");
    ASSERT_TRUE(in) << "the generated credits.txt is missing";
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::istringstream text(credits_view(shipped, "").text);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // An assertion, not an expectation, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find(" · Menu"), std::string::npos);
    EXPECT_NE(lines[1].find(" · Gameplay"), std::string::npos);
    EXPECT_NE(lines[2].find("licence"), std::string::npos);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(shipped.find("Creative Commons"), std::string::npos);
    EXPECT_EQ(shipped.find('/'), std::string::npos) << "a player reads no developer's path";
}
#endif

// Each move restarts the delay, so moves at 0, 0.1 and 0.2 seconds lead to a single save, counted
// from the last one.
TEST(PendingAudioLevels, ThreeMovesWithinTheDelaySaveOnceAfterTheLast) {
    PendingAudioLevels pending;
    const double frame = 1.0 / 60;
    int saves = 0;
    double saved_at = 0;
    double clock = 0;
    const auto run_until = [&](double until) {
        // The small margin stops rounding in the summed frame times from adding an extra frame.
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
    // The later 0.35 has replaced 0.3, the 1.4 is limited to 1.0, and switches that were not moved
    // keep their stored state.
    EXPECT_EQ(pending.merged(prefs()).level("music_volume"), 0.35);
    EXPECT_EQ(pending.merged(prefs()).level("ui_volume"), 1.0);
    EXPECT_FALSE(pending.merged(prefs()).on("sound"));
    run_until(1.0);
    EXPECT_EQ(saves, 1);
    // Time advances in whole frames, so the save can come slightly after the exact delay; one and
    // a half frames allow for that.
    EXPECT_NEAR(saved_at, 0.2 + PendingAudioLevels::SAVE_DELAY, 1.5 * frame);
    EXPECT_TRUE(pending.empty());
}

TEST(PendingAudioLevels, NothingPendingNeverAsksForASave) {
    PendingAudioLevels pending;
    EXPECT_FALSE(pending.advance(1.0));
    // Clearing drops the move together with its timer: a full second later, longer than the delay,
    // no save is requested and the merge gives back the stored preferences unchanged.
    pending.move("music_volume", 0.5);
    pending.clear();
    EXPECT_FALSE(pending.advance(1.0));
    EXPECT_EQ(pending.merged(prefs()), prefs());
}

}  // namespace
}  // namespace solvane

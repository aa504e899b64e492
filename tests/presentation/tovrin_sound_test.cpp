// The sound director on a real mixer rendered offline, with the generated assets or
// with none: scenes, cross-fades, cues and their tones, levels, haze and suspension.
#include "presentation/sound/tovrin_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "presentation/sound/sound_cues.h"

namespace solvane {

namespace {
constexpr double FRAME = 1.0 / 60.0;
constexpr std::size_t FRAMES_PER_UPDATE = Mixer::OUTPUT_RATE / 60;

std::string generated_audio() { return SOLVANE_AUDIO_ASSETS; }

double rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

double peak(const std::vector<float>& s) {
    double p = 0;
    for (float v : s) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

// Energy of the frame-to-frame change relative to the energy: high for bright sound, low when muffled.
double brightness(const std::vector<float>& s) {
    double change = 0, energy = 0;
    // The samples are interleaved stereo, so a step of 2 stays on the left channel; i − 1 would
    // compare left with right.
    for (std::size_t i = 2; i < s.size(); i += 2) {
        change += (s[i] - s[i - 2]) * (s[i] - s[i - 2]);
        energy += s[i] * s[i];
    }
    return energy > 0 ? change / energy : 0.0;
}

// A sound director with its own mixer, clock and trace list, so time moves only when a test moves
// it. The host's lambdas hold this, so a Director must stay where it was built. Members are
// destroyed in reverse, so sound goes before the mixer and the traces it uses.
struct Director {
    Mixer mixer;
    std::int64_t now_ms = 100000;
    std::vector<std::string> traces;
    std::unique_ptr<TovrinSound> sound;

    explicit Director(const std::string& folder, bool mobile = false, std::vector<BusSpec> layout = game_bus_layout())
        : mixer(std::move(layout)) {
        SoundHost host;
        host.monotonic_ms = [this] { return now_ms; };
        host.trace = [this](const std::string& line) { traces.push_back(line); };
        host.mobile = mobile;
        sound = std::make_unique<TovrinSound>(mixer, folder, host);
        sound->configure(Preferences());
    }

    // Frames of the game: the director's update, then the audio those frames produce.
    std::vector<float> run(double seconds) {
        std::vector<float> out;
        // lround, since seconds / FRAME may come out just under a whole number, and truncation
        // would then lose a frame.
        for (int f = 0; f < static_cast<int>(std::lround(seconds / FRAME)); ++f) {
            sound->update(FRAME);
            std::vector<float> block(2 * FRAMES_PER_UPDATE);
            mixer.render(block.data(), FRAMES_PER_UPDATE);
            out.insert(out.end(), block.begin(), block.end());
            // The clock gains 16 ms per frame, so run(1.0) moves it by 960 ms. The window between
            // pickups reads this clock, while the haze advances by the FRAME passed to update.
            now_ms += 16;
        }
        return out;
    }

    int count(const std::string& line) const { return static_cast<int>(std::count(traces.begin(), traces.end(), line)); }
    bool playing(const char* player) const { return mixer.is_playing(*mixer.find_player(player)); }
};
}  // namespace

TEST(SoundCues, TonesHaveTheirLengthAndStayInRange) {
    struct Case { const char* cue; std::size_t samples; };
    for (const Case& c : {Case{"button", 992}, {"navigate", 976}, {"water", 1968}, {"rocket_launch", 6912}, {"jump", 1600}}) {
        SCOPED_TRACE(c.cue);
        const FallbackTone* tone = fallback_tone(c.cue);
        ASSERT_NE(tone, nullptr);
        const std::vector<std::uint8_t> bytes = make_tone(tone->notes_hz, tone->seconds_per_note, tone->gain);
        EXPECT_EQ(bytes.size(), c.samples);
        EXPECT_EQ(bytes.front(), 0);  // every note starts from silence
        int loudest = 0;
        // The bytes are signed 8-bit samples, so they go through int8_t before abs. For a gain of
        // 0.5 the loudest has to lie above 31 and at most at 64: the tone uses its gain but does
        // not exceed it.
        for (std::uint8_t b : bytes) loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int8_t>(b))));
        EXPECT_LE(loudest, static_cast<int>(std::lround(tone->gain * 127)));
        EXPECT_GT(loudest, static_cast<int>(tone->gain * 127 * 0.5));
    }
    for (const SfxCue& cue : SFX) EXPECT_NE(fallback_tone(cue.id), nullptr) << cue.id;
}

TEST(SoundCues, AliasesAndUnknownEvents) {
    struct Case { const char* event; const char* cue; };
    for (const Case& c : {Case{"focus_lost", "hazard"}, {"substance_hit", "hazard"}, {"healthy_food", "food"},
                          {"stopwatch_collected", "stopwatch"}, {"water", "water"}, {"protected", nullptr},
                          {"hwindi_clear", nullptr}}) {
        SCOPED_TRACE(c.event);
        const SfxCue* cue = cue_for_event(c.event);
        if (c.cue == nullptr) {
            EXPECT_EQ(cue, nullptr);
        } else {
            ASSERT_NE(cue, nullptr);
            EXPECT_EQ(cue->id, c.cue);
        }
    }
}

// The clock is moved by a second before each cue, so that the 76 ms pickup window swallows none of
// them. button and navigate sound but leave no trace.
TEST(TovrinSound, WithoutAnyFileEveryCuePlaysItsTone) {
    Director d(testing::TempDir() + "no_audio_here/");
    for (const SfxCue& cue : SFX) {
        SCOPED_TRACE(std::string(cue.id));
        d.now_ms += 1000;
        d.sound->game_sound(cue.id);
        EXPECT_GT(peak(d.run(0.1)), 0.01);
        const bool traced = d.count("SOLVANE_AUDIO cue=" + std::string(cue.id)) == 1;
        EXPECT_EQ(traced, cue.id != "button" && cue.id != "navigate");
    }
    d.run(1.0);
    EXPECT_EQ(peak(d.run(1.0)), 0.0);  // and no music
}

// The RESULTS scene gets 0.8 s to fade the music out, longer than the 0.56 s cross-fade, so both
// directors play the cue over silence. The 5 % comparison works in both directions: water and
// crash must differ by at least that much, which shows that their files are used.
TEST(TovrinSound, ThreeCuesAreAlwaysTheirTone) {
    Director with_files(generated_audio());
    Director without(testing::TempDir() + "no_audio_here/");
    struct Case { const char* cue; bool same; };
    for (const Case& c : {Case{"food", true}, {"powerup", true}, {"rocket_launch", true}, {"water", false}, {"crash", false}}) {
        SCOPED_TRACE(c.cue);
        for (Director* d : {&with_files, &without}) {
            d->sound->set_scene(TovrinSound::Scene::RESULTS);  // no music in the way
            d->run(0.8);
            d->now_ms += 1000;
            d->sound->game_sound(c.cue);
        }
        // Pickup pitches differ by chance, so compare loudness and length, not samples.
        const std::vector<float> a = with_files.run(0.6), b = without.run(0.6);
        EXPECT_EQ(std::fabs(rms(a) - rms(b)) < 0.05 * rms(b), c.same);
    }
}

// No audio is rendered between the two cues, so the first still holds Pickup0 and a second one
// that gets through has to take Pickup1. At 50 ms it is dropped; at 80 ms the window is over.
TEST(TovrinSound, PickupsCloserThan76MsPlayOnce) {
    struct Case { std::int64_t gap_ms; int cues; bool second_voice; };
    for (const Case& c : {Case{50, 1, false}, {80, 2, true}}) {
        SCOPED_TRACE(c.gap_ms);
        Director d("");
        d.sound->game_sound("water");
        d.now_ms += c.gap_ms;
        d.sound->game_sound("water");
        EXPECT_EQ(d.count("SOLVANE_AUDIO cue=water"), c.cues);
        EXPECT_TRUE(d.playing("Pickup0"));
        EXPECT_EQ(d.playing("Pickup1"), c.second_voice);
    }
}

TEST(TovrinSound, AStopwatchIsNeverDroppedAndRestartsTheWindow) {
    Director d("");
    d.sound->game_sound("water");
    d.now_ms += 10;
    d.sound->game_sound("stopwatch_collected");
    d.now_ms += 70;  // 80 ms after the water, 70 after the stopwatch
    d.sound->game_sound("water");
    EXPECT_EQ(d.count("SOLVANE_AUDIO cue=stopwatch"), 1);
    // A window counted from the first water alone would let the second through, since 80 is more
    // than 76; the count of 1 shows that the stopwatch restarted it.
    EXPECT_EQ(d.count("SOLVANE_AUDIO cue=water"), 1);
}

// Switching sound off mutes the output and leaves the music player running, so switching it on
// again continues the track. New cues are refused while it is off, hence no trace for select.
TEST(TovrinSound, SoundOffMutesButMusicRunsOn) {
    Director d(generated_audio());
    d.run(1.0);
    const double menu_loudness = rms(d.run(0.5));
    ASSERT_GT(menu_loudness, 0.01);
    d.sound->configure(Preferences(Preferences::Document{{"sound", false}}));
    d.sound->game_sound("select");
    EXPECT_EQ(d.count("SOLVANE_AUDIO cue=select"), 0);
    d.run(0.2);
    EXPECT_LT(peak(d.run(0.5)), 1e-4);
    EXPECT_TRUE(d.playing("MenuMusic"));
    d.sound->configure(Preferences(Preferences::Document{{"sound", true}}));
    d.run(0.1);
    EXPECT_NEAR(rms(d.run(0.5)) / menu_loudness, 1.0, 0.5);
    EXPECT_EQ(d.count("SOLVANE_AUDIO track=MenuMusic"), 1);  // resumed, not restarted
}

// The peak is linear in the level, so 0.5 gives half of it, and 1.7 is clamped to 1.0. With no
// files the cue is the same tone in each director, which makes the peaks comparable.
TEST(TovrinSound, UiLevelSetsTheBus) {
    struct Case { double level; double ratio; };
    Director reference("");
    reference.sound->configure(Preferences(Preferences::Document{{"ui_volume", 1.0}}));
    reference.run(0.1);
    reference.sound->game_sound("select");
    const double full = peak(reference.run(0.2));
    for (const Case& c : {Case{0.5, 0.5}, {0.0, 0.0}, {1.7, 1.0}}) {
        SCOPED_TRACE(c.level);
        Director d("");
        d.sound->configure(Preferences(Preferences::Document{{"ui_volume", c.level}}));
        d.run(0.1);  // the bus glides to its new level
        d.sound->game_sound("select");
        EXPECT_NEAR(peak(d.run(0.2)) / full, c.ratio, 0.01);
    }
}

TEST(TovrinSound, MusicCrossFadesIn056Seconds) {
    Director d(generated_audio());
    d.run(1.0);
    ASSERT_TRUE(d.playing("MenuMusic"));
    d.sound->start_run();
    int frames_to_silence = 0;
    std::vector<float> heard;
    while (d.playing("MenuMusic") && frames_to_silence < 120) {
        const std::vector<float> block = d.run(FRAME);
        heard.insert(heard.end(), block.begin(), block.end());
        ++frames_to_silence;
    }
    // 0.56 s is 33.6 frames, and the loop sees the player stop at whole frames; the margin of 1.5
    // frames accepts 33 to 35.
    EXPECT_NEAR(frames_to_silence * FRAME, TovrinSound::CROSSFADE_SECONDS, 1.5 * FRAME);
    EXPECT_DOUBLE_EQ(d.sound->run_mix(), 1.0);
    EXPECT_LE(peak(heard), 1.0);
    EXPECT_EQ(d.count("SOLVANE_AUDIO track=GameplayMusic"), 1);
    EXPECT_EQ(d.count("SOLVANE_AUDIO scene=RUN"), 1);
}

// The three levels are at 1.0 and five cues start on top of the full music, which gives the
// limiter a lot to hold back. The 1e-6 is room for float rounding.
TEST(TovrinSound, EverythingAtOnceStaysUnderFullScale) {
    Director d(generated_audio());
    d.sound->configure(
        Preferences(Preferences::Document{{"music_volume", 1.0}, {"gameplay_volume", 1.0}, {"ui_volume", 1.0}}));
    d.sound->start_run();
    d.run(1.0);
    for (const char* cue : {"record", "crash", "water", "jump", "select"}) d.sound->game_sound(cue);
    EXPECT_LE(peak(d.run(1.0)), Mixer::LIMITER_CEILING + 1e-6);
}

TEST(TovrinSound, SettingTheSameSceneChangesNothing) {
    Director d(generated_audio());
    d.sound->start_run();
    d.run(0.5);
    d.sound->set_scene(TovrinSound::Scene::RUN);
    d.run(0.1);
    EXPECT_EQ(d.count("SOLVANE_AUDIO scene=RUN"), 1);
    EXPECT_EQ(d.count("SOLVANE_AUDIO track=GameplayMusic"), 1);
}

// brightness divides by the energy, so the fall in level that comes with haze does not count, just
// the loss of high frequencies. 0.6 s are enough for full haze, since it rises by 2.6 per second
// and is there after 0.385 s.
TEST(TovrinSound, HazeMufflesTheGameplayMusic) {
    Director d(generated_audio());
    d.sound->start_run();
    d.run(1.0);
    const double clear = brightness(d.run(2.0));
    d.sound->set_impairment(1.0);
    d.run(0.6);
    const std::vector<float> hazy = d.run(2.0);
    EXPECT_LT(brightness(hazy), clear * 0.3);
    EXPECT_EQ(d.count("SOLVANE_AUDIO impairment=2"), 1);
    d.sound->set_impairment(0.0);
    d.run(1.0);
    EXPECT_NEAR(brightness(d.run(2.0)) / clear, 1.0, 0.15);
    EXPECT_EQ(d.count("SOLVANE_AUDIO impairment=0"), 1);
}

TEST(TovrinSound, ReducedAudioNeverMuffles) {
    Director d("");
    d.sound->configure(Preferences(Preferences::Document{{"reduced_audio", true}}));
    d.sound->start_run();
    d.sound->set_impairment(1.0);
    d.run(1.0);
    EXPECT_EQ(d.sound->haze(), 0.0);
    EXPECT_EQ(d.count("SOLVANE_AUDIO impairment=1"), 0);
}

TEST(TovrinSound, HazeFollowsItsRatesAndBands) {
    Director d("");
    d.sound->start_run();
    d.sound->set_impairment(1.0);
    d.run(0.2);
    // 0.2 s are 12 frames, each adding 2.6 / 60, which makes 0.52. After 0.3 s more the sum would
    // be 1.3 and is clamped to 1.
    EXPECT_NEAR(d.sound->haze(), 12 * FRAME * 2.6, 1e-9);
    d.run(0.3);
    EXPECT_EQ(d.sound->haze(), 1.0);
    const std::vector<std::string> bands = {"SOLVANE_AUDIO impairment=1", "SOLVANE_AUDIO impairment=2"};
    // search wants the two lines next to each other and in this order: the haze passes through
    // band 1 on its way to band 2.
    EXPECT_TRUE(std::search(d.traces.begin(), d.traces.end(), bands.begin(), bands.end()) != d.traces.end());
    d.sound->set_scene(TovrinSound::Scene::REWIND);
    // During a rewind an impairment counts for nothing, so the haze drains to 0 although 1.0 is
    // asked for.
    d.sound->set_impairment(1.0);
    d.run(0.7);
    EXPECT_EQ(d.sound->haze(), 0.0);
}

// Two straight lines in log frequency meet at haze 0.5. Halfway along each, the cutoff is the
// geometric mean of its ends: sqrt(20000 * 1800) = 6000 and sqrt(1800 * 650) = 1081.67.
TEST(TovrinSound, CutoffFallsLogLinearlyWithHaze) {
    struct Case { double haze; double hz; };
    for (const Case& c : {Case{0, 20000}, {0.25, 6000}, {0.5, 1800}, {0.75, 1081.67}, {1, 650}}) {
        EXPECT_NEAR(TovrinSound::cutoff_for_haze(c.haze), c.hz, 0.01) << c.haze;
    }
}

// show_results may be called again for the same run, so the second call must stay silent;
// start_run arms the jingle again, hence twice the count at the end. An unsaved run has none
// either time.
TEST(TovrinSound, ResultsJinglePlaysOncePerSavedRun) {
    struct Case { bool record; bool saved; const char* jingle; int times; };
    for (const Case& c : {Case{true, true, "record", 1}, {false, true, "game_over", 1}, {false, false, "game_over", 0}}) {
        SCOPED_TRACE(c.jingle);
        Director d("");
        d.sound->start_run();
        d.sound->show_results(c.record, c.saved);
        d.sound->show_results(c.record, c.saved);
        EXPECT_EQ(d.count(std::string("SOLVANE_AUDIO cue=") + c.jingle), c.times);
        d.sound->start_run();
        d.sound->show_results(c.record, c.saved);
        EXPECT_EQ(d.count(std::string("SOLVANE_AUDIO cue=") + c.jingle), 2 * c.times);
    }
}

TEST(TovrinSound, OnlyAPhoneSuspends) {
    for (const bool mobile : {true, false}) {
        SCOPED_TRACE(mobile);
        Director d(generated_audio(), mobile);
        d.run(0.8);
        // Starts a cue before the suspension, so the silence has to cover a sounding cue as well
        // as the music.
        d.sound->game_sound("unlock");
        d.sound->app_suspended();
        d.sound->game_sound("select");
        d.run(0.1);
        const std::vector<float> away = d.run(0.5);
        EXPECT_EQ(d.count("SOLVANE_AUDIO suspended"), mobile ? 1 : 0);
        EXPECT_EQ(d.count("SOLVANE_AUDIO cue=select"), mobile ? 0 : 1);
        EXPECT_EQ(peak(away) < 1e-4, mobile);
        d.sound->app_resumed();
        d.run(0.1);
        EXPECT_GT(rms(d.run(0.3)), 0.01);
        EXPECT_EQ(d.count("SOLVANE_AUDIO resumed"), mobile ? 1 : 0);
        EXPECT_EQ(d.count("SOLVANE_AUDIO track=MenuMusic"), 1);
    }
}

// This layout has no filter and no bus for the interface. The Interface player then falls back to
// Master, and full haze lowers the music by 5.5 dB, to about 0.53 of its amplitude, while its
// brightness stays.
TEST(TovrinSound, WithoutTheFilterOrABusHazeOnlyLowersTheMusic) {
    Director d(generated_audio(), false, {{"Master", "", 0.0f, {}}, {"Music", "Master", 0.0f, {}}, {"GameplaySFX", "Master", 0.0f, {}}});
    EXPECT_EQ(d.mixer.player_bus(*d.mixer.find_player("Interface")), *d.mixer.find_bus("Master"));
    d.sound->start_run();
    d.run(1.0);
    const std::vector<float> clear = d.run(2.0);
    d.sound->set_impairment(1.0);
    d.run(0.6);
    const std::vector<float> hazy = d.run(2.0);
    EXPECT_NEAR(20 * std::log10(rms(hazy) / rms(clear)), -5.5, 0.5);
    EXPECT_NEAR(brightness(hazy) / brightness(clear), 1.0, 0.15);
    d.sound->game_sound("select");
    EXPECT_GT(peak(d.run(0.1)), 0.05);
}

TEST(TovrinSound, ADamagedCueFileFallsBackToItsTone) {
    const std::string folder = testing::TempDir() + "damaged_audio/";
    std::filesystem::create_directories(folder + "sfx");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // Director is built. It begins with OggS, the mark of an Ogg page, so a look at the first four
    // bytes is not enough to reject it.
    std::ofstream(folder + "sfx/water.ogg") << "OggS but not really";
    std::ofstream(folder + "music/menu.ogg") << "nothing";
    Director d(folder);
    d.sound->game_sound("water");
    EXPECT_GT(peak(d.run(0.2)), 0.01);
    EXPECT_EQ(d.count("SOLVANE_AUDIO cue=water"), 1);
    EXPECT_EQ(std::count_if(d.traces.begin(), d.traces.end(),
                            [](const std::string& t) { return t.find("water.ogg") != std::string::npos; }),
              1);
}

}  // namespace solvane

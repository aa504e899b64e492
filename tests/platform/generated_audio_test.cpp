// Our generated music and cues as the mixer plays them: whole-beat loop lengths, a
// seamless loop point, and damaged files that are refused or played without harm.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace solvane {

namespace {
// The name is appended without a separator, so the directory has to end in one.
std::string asset(const std::string& name) { return SOLVANE_AUDIO_ASSETS + name; }

// A file that fails to decode is reported here and comes back as an empty clip. The check is an
// EXPECT because an ASSERT returns without a value and cannot be used in a function that has a
// result.
AudioClip decode(const std::string& path) {
    std::string error;
    std::optional<AudioClip> clip = decode_vorbis_file(path, error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : AudioClip{};
}
}  // namespace

TEST(GeneratedAudio, MusicLoopsAreWholeBarsAndSeamless) {
    struct Case { const char* file; double seconds; };
    for (const Case& c : {Case{"music/menu.ogg", 24.0}, {"music/gameplay.ogg", 32.0}}) {
        SCOPED_TRACE(c.file);
        const AudioClip clip = decode(asset(c.file));
        ASSERT_EQ(clip.sample_rate, 48000);
        // At 48000 frames a second the menu music must have exactly 1,152,000 frames and the
        // gameplay music 1,536,000. A few frames more or less would make the loop drift from the
        // beat.
        EXPECT_EQ(clip.frames(), static_cast<std::size_t>(c.seconds * 48000));
        // The step across the loop point is no bigger than the steps the music makes anyway.
        std::vector<float> steps;
        // Samples are interleaved left and right, so 2 * i is the left channel of frame i and the
        // step goes back one whole frame.
        for (std::size_t i = 1; i < clip.frames(); ++i) steps.push_back(std::fabs(clip.samples[2 * i] - clip.samples[2 * i - 2]));
        // Only the value at this position is needed, so the list is partly sorted. About one step
        // in a thousand can be larger than it, which keeps a few sharp attacks from setting the
        // limit.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const float usual = steps[steps.size() * 999 / 1000];
        for (int channel = 0; channel < 2; ++channel) {
            // When the music loops, the first frame follows the last, so this is the step heard at
            // the seam.
            const float seam = std::fabs(clip.samples[channel] - clip.samples[2 * (clip.frames() - 1) + channel]);
            EXPECT_LE(seam, usual) << "channel " << channel;
        }
    }
}

TEST(GeneratedAudio, ALoopingStreamComesRoundToItsStart) {
    const std::string path = asset("music/menu.ogg");
    const AudioClip clip = decode(path);
    Mixer mixer;
    const PlayerId player = *mixer.create_player("MenuMusic", "Music");
    std::string error;
    ASSERT_TRUE(mixer.load_stream(player, path, error)) << error;
    mixer.set_loop(player, true);
    mixer.play(player);
    // The extra 2000 frames run past the loop point, so the end of the output should repeat the
    // beginning of the clip.
    const std::size_t frames = clip.frames() + 2000;
    std::vector<float> out(2 * frames);
    for (std::size_t at = 0; at < frames; at += 1024) mixer.render(out.data() + 2 * at, std::min<std::size_t>(1024, frames - at));
    double worst = 0;
    // Output frame clip.frames() + i has to match clip frame i. A loop that is late or early by a
    // single frame would compare different samples and go over the limit.
    for (std::size_t i = 100; i < 1900; ++i) {
        worst = std::max(worst, static_cast<double>(std::fabs(out[2 * (clip.frames() + i)] - clip.samples[2 * i])));
    }
    EXPECT_LT(worst, 1e-5);
    EXPECT_TRUE(mixer.is_playing(player));
}

TEST(GeneratedAudio, EveryCueDecodes) {
    for (const char* cue : {"button", "navigate", "select", "unlock", "water", "stopwatch", "jump", "slide", "crash",
                            "hazard", "rewind", "rewind_end", "record", "game_over", "mission"}) {
        SCOPED_TRACE(cue);
        const AudioClip clip = decode(asset(std::string("sfx/") + cue + ".ogg"));
        // At 48000 frames a second, a cue has to last longer than 2400 frames, or 50 ms, and less
        // than 3 seconds.
        EXPECT_GT(clip.frames(), 48000u / 20);
        EXPECT_LT(clip.frames(), 48000u * 3);
    }
}

TEST(GeneratedAudio, DamagedFilesAreRefusedOrPlayedSafely) {
    std::ifstream source(asset("music/gameplay.ogg"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::vector<char> whole((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    // The cases below slice the first 4000 bytes, which would run past the end of a shorter file,
    // so the test stops here if the file is missing or small.
    ASSERT_GT(whole.size(), 10000u);
    struct Case { const char* name; std::vector<char> bytes; };
    const Case cases[] = {
        {"text.ogg", std::vector<char>{'n', 'o', 't', ' ', 'o', 'g', 'g'}},
        {"headers_only.ogg", std::vector<char>(whole.begin(), whole.begin() + 4000)},
        {"cut_short.ogg", std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 20))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testing::TempDir() + c.name;
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the mixer opens the file.
        std::ofstream(path, std::ios::binary).write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
        Mixer mixer;
        const PlayerId player = *mixer.create_player("Track", "Music");
        std::string error;
        // Either outcome is accepted. A refusal must name the file in its message, and a file that
        // loads must play to an end by itself.
        if (!mixer.load_stream(player, path, error)) {
            EXPECT_NE(error.find(c.name), std::string::npos) << error;
            continue;
        }
        mixer.play(player);
        std::vector<float> out(2 * 48000);
        // The buffer holds one second of stereo and is overwritten each time. Three seconds are
        // ample for a twentieth of a 32 second track.
        for (int second = 0; second < 3; ++second) mixer.render(out.data(), 48000);
        EXPECT_FALSE(mixer.is_playing(player));
    }
    std::string error;
    Mixer mixer;
    EXPECT_FALSE(mixer.load_stream(*mixer.create_player("Track", "Music"), testing::TempDir() + "missing.ogg", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace solvane

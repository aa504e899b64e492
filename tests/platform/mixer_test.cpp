// The mixer rendered offline: levels, pitch, ends and loops, buses, the low-pass, and
// that no start, stop, pause, load or cutoff move makes a click.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace solvane {

namespace {
constexpr double PI = 3.14159265358979323846;

AudioClip sine_clip(double hz, double seconds, float amplitude, int rate = Mixer::OUTPUT_RATE) {
    AudioClip clip;
    clip.sample_rate = rate;
    clip.channels = 1;
    const int frames = static_cast<int>(seconds * rate);
    // The product is a double before it is divided by the rate, so the phase keeps its fraction.
    for (int i = 0; i < frames; ++i) clip.samples.push_back(amplitude * static_cast<float>(std::sin(2 * PI * hz * i / rate)));
    return clip;
}

std::vector<float> render(Mixer& mixer, double seconds) {
    // Each frame takes two floats, left then right. Below, "at" counts floats while the mixer is
    // asked for frames.
    std::vector<float> out(2 * static_cast<std::size_t>(seconds * mixer.output_rate()));
    // Odd chunk sizes, as a sound card asks for them.
    for (std::size_t at = 0; at < out.size();) {
        // 333 does not divide the usual lengths: 0.05 s at 48000 is 2400 frames, rendered as seven
        // chunks of 333 and one of 69. State that is lost between calls would show up as a wrong
        // level or a click.
        const std::size_t frames = std::min<std::size_t>(333, (out.size() - at) / 2);
        mixer.render(out.data() + at, frames);
        at += 2 * frames;
    }
    return out;
}

double peak(const std::vector<float>& stereo) {
    double p = 0;
    for (float v : stereo) p = std::max(p, static_cast<double>(std::fabs(v)));
    return p;
}

double rms(const std::vector<float>& stereo) {
    double sum = 0;
    for (float v : stereo) sum += static_cast<double>(v) * v;
    return stereo.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(stereo.size()));
}

// The largest jump between neighbouring frames of the left channel.
double largest_step(const std::vector<float>& stereo) {
    double step = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) step = std::max(step, static_cast<double>(std::fabs(stereo[i] - stereo[i - 2])));
    return step;
}

// Counts upward crossings of zero in the left channel, one per cycle, and divides by the length in
// seconds. Half a second of 500 Hz has about 250 of them. One miscounted crossing shifts the
// result by 2 Hz, inside the 1% allowed by the pitch test.
double frequency(const std::vector<float>& stereo, int rate) {
    int crossings = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) ++crossings;
    }
    return crossings / (static_cast<double>(stereo.size() / 2) / rate);
}

struct MixerFixture : ::testing::Test {
    // The mixer has to be declared before the player, because members are initialised in order and
    // the player is created from it.
    Mixer mixer;
    PlayerId player = *mixer.create_player("Test", "GameplaySFX");
};
}  // namespace

TEST_F(MixerFixture, PlaysAClipAtItsVolume) {
    mixer.load_clip(player, mixer.add_clip(sine_clip(440, 1.0, 0.5f)));
    // -6.0206 dB is a factor of one half, so a sine of 0.5 should peak at 0.25. The first 0.05 s
    // is thrown away so that the level is measured once it has settled.
    mixer.set_player_volume_db(player, -6.0206f);
    mixer.play(player);
    render(mixer, 0.05);
    EXPECT_NEAR(peak(render(mixer, 0.2)), 0.25, 0.005);
}

TEST_F(MixerFixture, PitchResamplesAndForeignRatesKeepTheirPitch) {
    struct Case { int clip_rate; float pitch; double heard_hz; };
    // The clip's own rate must not be heard: read frame by frame at 48000, the 16000 Hz clip would
    // sound at 1500 Hz instead of 500. Pitch then multiplies the frequency, so 0.5 turns 500 into
    // 250.
    for (const Case& c : {Case{48000, 1.0f, 500}, {48000, 2.0f, 1000}, {16000, 1.0f, 500}, {22050, 0.5f, 250}}) {
        SCOPED_TRACE(c.clip_rate);
        SCOPED_TRACE(c.pitch);
        Mixer m;
        const PlayerId p = *m.create_player("Tone", "UI");
        m.load_clip(p, m.add_clip(sine_clip(500, 2.0, 0.5f, c.clip_rate)));
        m.set_pitch(p, c.pitch);
        m.play(p);
        render(m, 0.05);
        EXPECT_NEAR(frequency(render(m, 0.5), m.output_rate()), c.heard_hz, c.heard_hz * 0.01);
    }
}

TEST_F(MixerFixture, AClipEndsUnlessItLoops) {
    const ClipId clip = mixer.add_clip(sine_clip(440, 0.1, 0.5f));
    mixer.load_clip(player, clip);
    mixer.play(player);
    EXPECT_TRUE(mixer.is_playing(player));
    render(mixer, 0.2);
    EXPECT_FALSE(mixer.is_playing(player));
    EXPECT_EQ(peak(render(mixer, 0.05)), 0.0);

    // The clip stays loaded after it has ended, so play starts it again without another load. Half
    // a second takes the 0.1 s clip round about five times, and its 44 whole periods make the loop
    // smooth.
    mixer.set_loop(player, true);
    mixer.play(player);
    render(mixer, 0.5);
    EXPECT_TRUE(mixer.is_playing(player));
    EXPECT_NEAR(peak(render(mixer, 0.05)), 0.5, 0.01);
}

TEST_F(MixerFixture, BusVolumeMuteAndMissingBus) {
    mixer.set_loop(player, true);
    mixer.load_clip(player, mixer.add_clip(sine_clip(440, 0.5, 0.8f)));
    mixer.play(player);
    const BusId bus = *mixer.find_bus("GameplaySFX");
    // The clip's 0.8 is halved to 0.4 by the bus. After the mute is lifted the same level has to
    // return, so muting must leave the bus volume as it was set.
    mixer.set_bus_volume_db(bus, -6.0206f);
    render(mixer, 0.1);
    EXPECT_NEAR(peak(render(mixer, 0.1)), 0.4, 0.01);
    mixer.set_bus_mute(bus, true);
    render(mixer, 0.1);
    EXPECT_LT(peak(render(mixer, 0.1)), 1e-4);
    mixer.set_bus_mute(bus, false);
    render(mixer, 0.1);
    EXPECT_NEAR(peak(render(mixer, 0.1)), 0.4, 0.01);

    // A player that names an unknown bus is still created and goes to Master, whereas looking up
    // that name directly finds nothing.
    EXPECT_EQ(mixer.player_bus(*mixer.create_player("Lost", "NoSuchBus")), *mixer.find_bus("Master"));
    EXPECT_FALSE(mixer.find_bus("NoSuchBus"));
}

// Fault: ids the mixer never handed out would index past its tables on the audio thread.
TEST_F(MixerFixture, UnknownIdsChangeNothing) {
    mixer.play(7);
    mixer.set_player_volume_db(-1, 0.0f);
    mixer.load_clip(player, 99);
    mixer.set_bus_mute(42, true);
    mixer.set_effect_cutoff(*mixer.find_bus("UI"), 0, 500.0f);
    // The Music bus has a single effect, at index 0, so index 3 must be ignored even though the
    // bus itself exists.
    mixer.set_effect_enabled(*mixer.find_bus("Music"), 3, true);
    std::string error;
    EXPECT_FALSE(mixer.load_stream(12, "music/menu.ogg", error));
    EXPECT_FALSE(mixer.is_playing(7));
    EXPECT_EQ(peak(render(mixer, 0.05)), 0.0);
}

TEST_F(MixerFixture, OutputNeverPassesFullScale) {
    const ClipId loud = mixer.add_clip(sine_clip(220, 0.5, 1.0f));
    for (int i = 0; i < 8; ++i) {
        const PlayerId p = *mixer.create_player("Loud" + std::to_string(i), "Effects");
        mixer.load_clip(p, loud);
        // 12 dB is a factor of about 4, and eight equal sines started together add up to about 32
        // times full scale. The output has to stay under the ceiling yet above 0.9, so simply
        // silencing the sum would fail too.
        mixer.set_player_volume_db(p, 12.0f);
        mixer.play(p);
    }
    const std::vector<float> heard = render(mixer, 0.3);
    EXPECT_LE(peak(heard), Mixer::LIMITER_CEILING + 1e-6);
    EXPECT_GT(peak(heard), 0.9);
}

TEST(Mixer, MusicLowPassTakesTheHighsOnly) {
    struct Case { double hz; bool passes; };
    // The cutoff is 650 Hz, with one tone well below and one well above it. A one-pole filter
    // would leave about 0.11 of the 6000 Hz tone, so the limit of 0.05 asks for a steeper slope.
    for (const Case& c : {Case{150, true}, {6000, false}}) {
        SCOPED_TRACE(c.hz);
        Mixer mixer;
        const BusId music = *mixer.find_bus("Music");
        ASSERT_EQ(mixer.effect_count(music), 1);
        EXPECT_EQ(mixer.effect_kind(music, 0), EffectKind::LOW_PASS);
        const PlayerId p = *mixer.create_player("Track", "Music");
        mixer.set_loop(p, true);
        mixer.load_clip(p, mixer.add_clip(sine_clip(c.hz, 1.0, 0.5f)));
        mixer.play(p);
        render(mixer, 0.1);
        // The level before the filter is switched on is the reference for both ratios below. Each
        // change is followed by a stretch of output that is thrown away, so no measurement
        // includes the transition.
        const double open = rms(render(mixer, 0.2));
        mixer.set_effect_cutoff(music, 0, 650.0f);
        mixer.set_effect_enabled(music, 0, true);
        render(mixer, 0.3);
        const double filtered = rms(render(mixer, 0.2));
        if (c.passes) {
            EXPECT_NEAR(filtered / open, 1.0, 0.05);
        } else {
            EXPECT_LT(filtered / open, 0.05);
        }
        mixer.set_effect_enabled(music, 0, false);
        render(mixer, 0.1);
        EXPECT_NEAR(rms(render(mixer, 0.2)) / open, 1.0, 0.01);
    }
}

// A 440 Hz sine at 0.5 steps by at most 0.029 between frames; a click is a step well above that.
TEST(Mixer, NoClickWhenAnythingChanges) {
    // The largest step of the sine is 0.5 * 2 * PI * 440 / 48000, about 0.0288. The limit is
    // roughly one and a half times that, which leaves room for fades.
    constexpr double CLICK = 0.045;
    struct Case { const char* change; void (*apply)(Mixer&, PlayerId, BusId); };
    const Case cases[] = {
        {"stop", [](Mixer& m, PlayerId p, BusId) { m.stop(p); }},
        {"restart", [](Mixer& m, PlayerId p, BusId) { m.play(p); }},
        {"pause", [](Mixer& m, PlayerId p, BusId) { m.set_paused(p, true); }},
        {"reload", [](Mixer& m, PlayerId p, BusId) { m.load_clip(p, 0); m.play(p); }},
        {"volume", [](Mixer& m, PlayerId p, BusId) { m.set_player_volume_db(p, -40.0f); }},
        {"mute", [](Mixer& m, PlayerId, BusId b) { m.set_bus_mute(b, true); }},
        {"filter on at 650 Hz", [](Mixer& m, PlayerId, BusId b) { m.set_effect_cutoff(b, 0, 650.0f); m.set_effect_enabled(b, 0, true); }},
        {"cutoff jump", [](Mixer& m, PlayerId, BusId b) {
             m.set_effect_enabled(b, 0, true);
             m.set_effect_cutoff(b, 0, 20000.0f);
             // The filter first settles at 20000 Hz, and this output is not kept. 4800 frames are
             // exactly 44 periods of 440 Hz, so the wave is at the same phase on both sides of the
             // gap and the join adds no step of its own.
             float scratch[2 * 4800];
             m.render(scratch, 4800);
             m.set_effect_cutoff(b, 0, 650.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Mixer mixer;
        const PlayerId p = *mixer.create_player("Track", "Music");
        const BusId music = *mixer.find_bus("Music");
        mixer.set_loop(p, true);
        // A whole number of periods, so the loop point itself is smooth.
        mixer.load_clip(p, mixer.add_clip(sine_clip(440, 1.0, 0.5f)));
        mixer.play(p);
        render(mixer, 0.013);
        // The change comes after 0.0501 s, about 22.04 periods. That is not a whole number, so the
        // sine is not cut exactly at the start of a period, where a missing fade could go
        // unnoticed.
        std::vector<float> heard = render(mixer, 0.0371);
        c.apply(mixer, p, music);
        const std::vector<float> after = render(mixer, 0.2);
        // Joining the two parts puts the moment of the change inside the measured sound. Checked
        // apart, a jump between the last old frame and the first new one would be missed.
        heard.insert(heard.end(), after.begin(), after.end());
        EXPECT_LT(largest_step(heard), CLICK);
    }
}

// A track restarted to fade in from silence must not open with a blip at its old level.
TEST_F(MixerFixture, ARestartStartsAtTheNewVolume) {
    mixer.set_loop(player, true);
    mixer.load_clip(player, mixer.add_clip(sine_clip(440, 1.0, 0.5f)));
    mixer.play(player);
    render(mixer, 0.2);
    mixer.stop(player);
    // The volume is set between stop and play, and -72 dB turns 0.5 into about 0.0001. If the
    // restart ramped down from the old level instead, the peak would be far above the 0.01
    // allowed.
    mixer.set_player_volume_db(player, -72.0f);
    mixer.play(player);
    render(mixer, 0.002);  // the old sound's fade-out
    EXPECT_LT(peak(render(mixer, 0.1)), 0.01);
}

TEST(Mixer, PausedPlayerResumesWhereItStopped) {
    Mixer mixer;
    const PlayerId p = *mixer.create_player("Track", "Music");
    mixer.load_clip(p, mixer.add_clip(sine_clip(440, 0.3, 0.5f)));
    mixer.play(p);
    render(mixer, 0.1);
    mixer.set_paused(p, true);
    render(mixer, 0.5);
    // A paused player still counts as playing, so is_playing cannot be used to tell whether it is
    // being heard.
    EXPECT_TRUE(mixer.is_playing(p));
    mixer.set_paused(p, false);
    const std::vector<float> rest = render(mixer, 0.3);
    // About 0.2 s of the clip were left.
    std::size_t last_sound = 0;
    // Finds the last frame that is louder than 0.001. With 0.1 s of the 0.3 s clip played before
    // the pause, it should lie near frame 9600; had the clip run on while paused, nothing would be
    // left to hear.
    for (std::size_t i = 0; i < rest.size(); i += 2) if (std::fabs(rest[i]) > 1e-3f) last_sound = i / 2;
    EXPECT_NEAR(last_sound / 48000.0, 0.2, 0.01);
    EXPECT_FALSE(mixer.is_playing(p));
}

TEST(Mixer, Pcm8ClipsReadTwosComplement) {
    // Bytes are signed and divided by 128: 127 gives 0.992, 128 stands for -128 and gives -1, and
    // 255 stands for -1. Read as unsigned, 128 would be the silent middle instead of the lowest
    // value.
    const AudioClip clip = AudioClip::from_pcm8({0, 127, 128, 255}, 16000);
    EXPECT_EQ(clip.frames(), 4u);
    EXPECT_FLOAT_EQ(clip.samples[1], 127 / 128.0f);
    EXPECT_FLOAT_EQ(clip.samples[2], -1.0f);
    EXPECT_FLOAT_EQ(clip.samples[3], -1 / 128.0f);
}

}  // namespace solvane

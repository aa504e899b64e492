// The device path: SDL's dummy driver runs the audio thread in real time, so a short
// clip played through it must come to its end.
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace solvane {

TEST(AudioDevice, PlaysThroughTheAudioThread) {
    // Has to be set before the device is opened; the last argument replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Mixer mixer;
    std::string error;
    std::optional<AudioDevice> device = AudioDevice::open(mixer, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->driver(), "dummy");

    AudioClip clip;
    clip.sample_rate = 16000;
    // 1600 samples at 16000 per second last a tenth of a second, far below the three-second
    // deadline.
    for (int i = 0; i < 1600; ++i) clip.samples.push_back(0.3f * static_cast<float>(std::sin(i * 0.2)));
    const PlayerId player = *mixer.create_player("Interface", "UI");
    mixer.load_clip(player, mixer.add_clip(clip));
    mixer.play(player);
    EXPECT_TRUE(mixer.is_playing(player));
    // The deadline turns a stalled audio thread into a failed check instead of a test that hangs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.is_playing(player) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer.is_playing(player));

    AudioDevice moved = std::move(*device);
    device.reset();  // closing the moved-from device must leave the moved one running
    // Playing the clip a second time shows that the mixer is still being drained after the move;
    // otherwise the player would stay in its playing state until the deadline.
    mixer.play(player);
    const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (mixer.is_playing(player) && std::chrono::steady_clock::now() < again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(mixer.is_playing(player));
}

TEST(AudioOutput, OpensTheCardForItsMixerOrSaysWhy) {
    struct Case { const char* driver; bool opens; };
    for (const Case& c : {Case{"dummy", true}, {"no_such_driver", false}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        AudioOutput output;
        EXPECT_EQ(output.has_device(), c.opens);
        EXPECT_EQ(output.error().empty(), c.opens) << output.error();
        // Checked for both drivers: without a device the mixer and its buses must still exist.
        EXPECT_TRUE(output.mixer().find_bus("Music"));
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit the
    // driver that cannot open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace solvane

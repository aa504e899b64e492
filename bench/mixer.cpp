// The mixer's cost per sound-card block with every game player busy: both music
// streams decoding, six cue clips resampled at odd pitches, the music low-pass gliding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

namespace solvane {

namespace {
// Counted in frames: the stereo output buffer below holds twice as many floats, 2048.
constexpr std::size_t DEVICE_BLOCK = 1024;

// Found from the running executable through the Linux /proc link, so the working directory does
// not matter. If the link cannot be read, the path is empty and the result falls back to the
// relative "assets/audio/". The closing slash is needed because file names are appended directly.
std::string audio_folder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path() / "assets" / "audio").string() + "/";
}

// One second of a quiet sine: 0.17 radians per sample at 16000 samples a second is about 433 Hz.
AudioClip tone_clip() {
    AudioClip clip;
    clip.sample_rate = 16000;
    for (int i = 0; i < 16000; ++i) clip.samples.push_back(0.3f * static_cast<float>(std::sin(i * 0.17)));
    return clip;
}

void BM_MixerBlockAllPlayersActive(benchmark::State& state) {
    Mixer mixer;
    std::string error;
    const std::string folder = audio_folder();
    int streams = 0;
    for (const char* file : {"music/menu.ogg", "music/gameplay.ogg"}) {
        const PlayerId music = *mixer.create_player(file, "Music");
        // A failed load does not stop the benchmark. Only the "streams" counter shows it: below 2,
        // the timing covers less decoding than intended.
        if (mixer.load_stream(music, folder + file, error)) ++streams;
        mixer.set_loop(music, true);
        mixer.play(music);
    }
    const ClipId tone = mixer.add_clip(tone_clip());
    const char* buses[] = {"UI", "GameplaySFX", "Effects", "Effects", "GameplaySFX", "GameplaySFX"};
    for (int i = 0; i < 6; ++i) {
        const PlayerId cue = *mixer.create_player("Cue" + std::to_string(i), buses[i]);
        mixer.load_clip(cue, tone);
        // The clip lasts about a second, so without looping the cues would run out and later
        // blocks would be cheaper.
        mixer.set_loop(cue, true);
        mixer.set_pitch(cue, 0.975f + 0.013f * static_cast<float>(i));
        mixer.play(cue);
    }
    const BusId music = *mixer.find_bus("Music");
    mixer.set_effect_enabled(music, 0, true);
    std::vector<float> out(2 * DEVICE_BLOCK);
    int block = 0;
    for (auto _ : state) {
        // The haze moves the cutoff every frame in a run: keep it gliding.
        mixer.set_effect_cutoff(music, 0, (block++ % 2) ? 650.0f : 20000.0f);
        mixer.render(out.data(), DEVICE_BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    const double block_seconds = static_cast<double>(DEVICE_BLOCK) / mixer.output_rate();
    state.counters["streams"] = streams;
    // Inverting the rate gives time per block divided by a hundredth of the block's playing time,
    // which is a percentage. At an output rate of 48000, for example, a block plays for 21.3 ms,
    // so rendering it in 0.213 ms reports 1.
    state.counters["core_percent"] =
        benchmark::Counter(block_seconds / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerBlockAllPlayersActive)->Unit(benchmark::kMicrosecond);
}  // namespace

}  // namespace solvane

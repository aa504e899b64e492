// solvane-sound-check [--wav PATH] [--audio FOLDER]: plays one scripted visit of the sound
// director (menu, a run with pickups, haze, a crash and rewind, results) so the music,
// cues, cross-fades and muffling can be heard without the game. With --wav the mix is
// rendered offline into a WAV file instead of the sound card.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "presentation/sound/tovrin_sound.h"

namespace {
using solvane::TovrinSound;
using Scene = solvane::TovrinSound::Scene;

// The script advances by this step in both modes, about 1260 frames for the whole visit.
constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double VISIT_SECONDS = 21.0;

// What happens when, in seconds from the start.
void act(TovrinSound& sound, double t, double previous) {
    // True in the single frame that reaches the moment, that is when previous < moment <= t. Frame
    // times rarely hit a moment exactly, so comparing for equality would miss cues, and t >=
    // moment alone would repeat them every frame.
    const auto at = [&](double moment) { return previous < moment && t >= moment; };
    if (at(4.0)) sound.start_run();
    // Eight pickups, from 5.0 to 8.5. Steps of 0.5 are exact in binary, so the loop stops cleanly
    // at 9.0.
    for (double pickup = 5.0; pickup < 9.0; pickup += 0.5) {
        if (at(pickup)) sound.game_sound("water");
    }
    if (at(6.2)) sound.game_sound("jump");
    if (at(7.2)) sound.game_sound("slide");
    if (at(8.2)) sound.game_sound("powerup");
    // Set again in each frame of its span rather than once: full impairment for two seconds, then
    // none for two.
    if (t >= 9.0 && t < 11.0) sound.set_impairment(1.0);
    if (t >= 11.0 && t < 13.0) sound.set_impairment(0.0);
    if (at(9.0)) sound.game_sound("focus_lost");
    if (at(13.0)) {
        sound.game_sound("crash");
        sound.set_scene(Scene::PAUSE);
    }
    if (at(14.0)) {
        sound.set_scene(Scene::REWIND);
        sound.game_sound("rewind");
    }
    if (at(14.85)) {
        sound.game_sound("rewind_end");
        sound.set_scene(Scene::RUN);
    }
    if (at(16.0)) sound.show_results(true, true);
    if (at(19.0)) {
        sound.game_sound("navigate");
        sound.set_scene(Scene::MENU);
    }
}

// Writes a 44-byte header and then the samples as 16-bit PCM, left and right interleaved as they
// come in.
bool write_wav(const std::string& path, const std::vector<float>& stereo, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Copies the number's bytes as they lie in memory. WAV fields are little-endian, so this
    // relies on a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Two bytes per sample; `stereo` already counts both channels.
    const std::uint32_t bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // The format fields in order: 1 for PCM, two channels, frames per second, bytes per second,
    // bytes per frame and bits per sample. A frame is 2 channels of 2 bytes, hence the 4; a rate
    // of 48000 gives 192000 bytes per second.
    u16(1);
    u16(2);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Samples must lie within -1 to 1, so that the product fits a signed 16-bit number; the second
    // cast only passes the same bits to u16.
    for (float v : stereo) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767.0f)));
    // If the file could not be opened, the stream stays failed and the writes do nothing, so this
    // one test at the end reports it.
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    std::string wav;
    std::error_code ignored;
    // The default folder sits beside the program itself, wherever it is started from. If the link
    // cannot be read the path is empty, and the default becomes assets/audio under the current
    // directory.
    std::string audio = (std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path() / "assets" / "audio").string();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Both flags need a value, so one standing last is refused before argv[++i] could go past
        // the end.
        if ((flag != "--wav" && flag != "--audio") || i + 1 == argc) {
            std::fprintf(stderr, "usage: solvane-sound-check [--wav PATH] [--audio FOLDER]\n");
            return 2;
        }
        (flag == "--wav" ? wav : audio) = argv[++i];
    }
    solvane::SoundHost host;
    host.trace = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    if (!wav.empty()) {
        solvane::Mixer mixer;
        TovrinSound sound(mixer, audio, host);
        sound.configure(solvane::Preferences());
        std::vector<float> mix;
        // Frames of audio per script step, with a fraction cut off: a rate of 22050 gives 367, not
        // 367.5. The block holds two floats for each.
        const std::size_t frames = static_cast<std::size_t>(mixer.output_rate() * FRAME_SECONDS);
        std::vector<float> block(2 * frames);
        // `previous` starts below zero so that a cue at 0.0 would also count as reached in the
        // first frame.
        for (double t = 0.0, previous = -1.0; t < VISIT_SECONDS; previous = t, t += FRAME_SECONDS) {
            act(sound, t, previous);
            // The script acts first, then the director updates, then the mixer renders, so a cue
            // is known before the block of its own frame is made.
            sound.update(FRAME_SECONDS);
            mixer.render(block.data(), frames);
            mix.insert(mix.end(), block.begin(), block.end());
        }
        if (!write_wav(wav, mix, mixer.output_rate())) {
            std::fprintf(stderr, "solvane-sound-check: %s cannot be written\n", wav.c_str());
            return 1;
        }
        return 0;
    }
    solvane::AudioOutput output;
    if (!output.has_device()) {
        std::fprintf(stderr, "solvane-sound-check: %s (try --wav PATH)\n", output.error().c_str());
        return 1;
    }
    // `output` is declared before `sound`, so it is destroyed after it and the mixer outlives the
    // director that uses it.
    TovrinSound sound(output.mixer(), audio, host);
    sound.configure(solvane::Preferences());
    const auto start = std::chrono::steady_clock::now();
    for (double t = 0.0, previous = -1.0; t < VISIT_SECONDS; previous = t, t += FRAME_SECONDS) {
        act(sound, t, previous);
        sound.update(FRAME_SECONDS);
        // Waits for a time counted from the start and not from the last frame, so small delays do
        // not add up; after a late frame the next waits are shorter.
        std::this_thread::sleep_until(start + std::chrono::duration<double>(t + FRAME_SECONDS));
    }
    return 0;
}

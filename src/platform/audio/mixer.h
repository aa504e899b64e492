// The game's mixer: named buses with volume, mute and an effect chain, players that
// play a clip or an Ogg Vorbis stream. The main thread calls the controls; they travel
// to the audio thread through a lock-free queue, and `render` (the audio thread, or a
// test) mixes blocks of frames. Nothing here waits on the other thread.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad_low_pass.h"
#include "platform/audio/bus_layout.h"
#include "platform/audio/mixer_voice.h"
#include "platform/audio/spsc_queue.h"
#include "platform/audio/vorbis_file.h"

namespace solvane {

using BusId = int;
using PlayerId = int;
using ClipId = int;

class Mixer {
public:
    static constexpr int OUTPUT_RATE = 48000;
    static constexpr int MAX_PLAYERS = 32;
    static constexpr int BLOCK_FRAMES = 64;  // parameters move once per block
    static constexpr float LIMITER_CEILING = 0.98f;  // the master never goes past this

    explicit Mixer(std::vector<BusSpec> layout = game_bus_layout(), int output_rate = OUTPUT_RATE);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int output_rate() const { return output_rate_; }

    // Main thread.
    std::optional<BusId> find_bus(std::string_view name) const;
    int effect_count(BusId bus) const;
    EffectKind effect_kind(BusId bus, int effect) const;
    void set_bus_volume_db(BusId bus, float db);
    void set_bus_mute(BusId bus, bool muted);
    void set_effect_enabled(BusId bus, int effect, bool enabled);
    void set_effect_cutoff(BusId bus, int effect, float cutoff_hz);

    // A player on the named bus, or on "Master" when there is no such bus; nullopt when all are taken.
    std::optional<PlayerId> create_player(std::string name, std::string_view bus);
    std::optional<PlayerId> find_player(std::string_view name) const;
    const std::string& player_name(PlayerId player) const { return players_[player].name; }
    BusId player_bus(PlayerId player) const { return players_[player].bus; }

    // Clips live as long as the mixer.
    ClipId add_clip(AudioClip clip);
    void load_clip(PlayerId player, ClipId clip);
    bool load_stream(PlayerId player, const std::string& path, std::string& error);
    void set_loop(PlayerId player, bool loop);
    void play(PlayerId player);  // from the start
    void stop(PlayerId player);
    void set_paused(PlayerId player, bool paused);
    void set_player_volume_db(PlayerId player, float db);
    void set_pitch(PlayerId player, float pitch);
    bool is_playing(PlayerId player) const;  // true while paused, false once a sound has ended

    // Audio thread: mixes `frames` interleaved stereo frames into `out`, held under full scale.
    void render(float* out, std::size_t frames) noexcept;

private:
    struct Command {
        enum class Type : std::uint8_t {
            BUS_VOLUME, BUS_MUTE, EFFECT_ENABLED, EFFECT_CUTOFF, PLAYER_BUS,
            LOAD_CLIP, LOAD_STREAM, LOOP, PLAY, STOP, PAUSE, PLAYER_VOLUME, PITCH
        };
        Type type = Type::PLAY;
        int target = 0;
        int index = 0;
        float value = 0.0f;
        bool flag = false;
        std::uint32_t sequence = 0;
        const AudioClip* clip = nullptr;
        VorbisStream* stream = nullptr;  // owned by the command until the audio thread takes it
    };

    struct PlayerRecord {
        std::string name;
        BusId bus = 0;
        bool playing = false;
        std::uint32_t sequence = 0;
    };

    struct LowPassEffect {
        bool enabled = false;
        float q = 0.7071f;
        float target_log_cutoff = 0.0f;
        float log_cutoff = 0.0f;
        float wet = 0.0f;
        BiquadLowPass filter;
    };

    struct BusState {
        int parent = -1;
        float volume_target = 1.0f;
        float volume_now = 1.0f;
        float gain_now = 1.0f;
        bool muted = false;
        std::vector<LowPassEffect> effects;
        std::vector<float> buffer;
    };

    bool addresses_something(const Command& command) const;
    void post(const Command& command);
    void collect_retired_streams();
    void retire(VorbisStream* stream);
    void apply(const Command& command);
    void mix_block(float* out, int frames);
    void run_effects(BusState& bus, int frames);
    void limit(const float* master, float* out, int frames);

    int output_rate_;
    float block_smoothing_;
    float cutoff_smoothing_;
    float wet_step_;
    float limiter_release_;

    // Main thread only.
    std::vector<BusSpec> layout_;
    std::vector<PlayerRecord> players_;
    std::vector<std::unique_ptr<AudioClip>> clips_;

    // Crossing threads.
    SpscQueue<Command, 1024> commands_;
    SpscQueue<VorbisStream*, 64> retired_;
    std::array<std::atomic<std::uint32_t>, MAX_PLAYERS> ended_{};

    // Audio thread only.
    std::vector<MixerVoice> voices_;
    std::vector<BusState> buses_;
    float limiter_gain_ = 1.0f;
};

}  // namespace solvane

/*
 * Turns control calls into commands, applies them at the start of each render, and mixes voices
 * through a tree of buses into one limited stereo output. The calling side keeps its own records
 * of layout, players and clips, so queries need no answer from the audio side. Two things travel
 * back: the number of the last play that ended for each player, and streams to be deleted. A
 * PlayerId indexes players_, voices_ and ended_ alike, and a BusId indexes both layout_ and
 * buses_.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace solvane {

namespace {
// How fast parameters follow their targets: volumes settle within ~15 ms (no zipper
// noise, still tight enough for a 0.56-s cross-fade), the low-pass cutoff glides over
// ~60 ms, and an effect fades in or out over 10 ms when it is switched.
constexpr float VOLUME_TIME_CONSTANT = 0.005f;
constexpr float CUTOFF_TIME_CONSTANT = 0.02f;
constexpr float EFFECT_SWITCH_SECONDS = 0.01f;
// Filter coefficients cost a sine, a cosine and an exponential, so they are refreshed every 16
// frames, a third of a millisecond at 48000 Hz, instead of on each one.
constexpr int CUTOFF_UPDATE_FRAMES = 16;
constexpr float MAX_CUTOFF_HZ = 20000.0f;
constexpr float LIMITER_RELEASE_SECONDS = 0.15f;

// 0 dB gives 1, and -20 dB gives 0.1.
float linear_from_db(float db) { return std::pow(10.0f, db / 20.0f); }

// Gliding in the logarithm makes equal steps equal frequency ratios: halfway from 200 Hz to 20000
// Hz is 2000 Hz, not 10100 Hz. The lower clamp also keeps zero and negative cutoffs away from the
// logarithm.
float log_cutoff(float cutoff_hz) { return std::log(std::clamp(cutoff_hz, 10.0f, MAX_CUTOFF_HZ)); }
}  // namespace

// The smoothing factors have the form 1 - exp(-step / time constant). At 48000 Hz a 64-frame block
// closes 1 - exp(-64 / 240), about 23 percent, of the remaining volume gap. All voices are created
// here, so creating a player later does not resize voices_ under the audio thread.
Mixer::Mixer(std::vector<BusSpec> layout, int output_rate)
    : output_rate_(output_rate),
      block_smoothing_(1.0f - std::exp(-BLOCK_FRAMES / (VOLUME_TIME_CONSTANT * output_rate))),
      cutoff_smoothing_(1.0f - std::exp(-CUTOFF_UPDATE_FRAMES / (CUTOFF_TIME_CONSTANT * output_rate))),
      wet_step_(1.0f / (EFFECT_SWITCH_SECONDS * output_rate)),
      limiter_release_(1.0f - std::exp(-1.0f / (LIMITER_RELEASE_SECONDS * output_rate))),
      voices_(MAX_PLAYERS) {
    // Index 0 has to be the master: mix_block feeds that bus to the limiter, and unknown parent or
    // bus names fall back to 0.
    if (layout.empty() || layout.front().name != "Master") layout.insert(layout.begin(), BusSpec{"Master", "", 0.0f, {}});
    layout_ = std::move(layout);
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        BusState bus;
        // A bus feeds the parent it names, which must be listed before it; else "Master".
        if (i > 0) {
            // Only earlier entries are searched, so a parent's index is lower than its child's,
            // which the backward walk in mix_block relies on. Bus 0 keeps parent -1, the mark of
            // the root.
            bus.parent = 0;
            for (std::size_t p = 0; p < i; ++p) {
                if (layout_[p].name == layout_[i].parent) bus.parent = static_cast<int>(p);
            }
        }
        // Target and current values start equal, so the first block does not glide in from a
        // default level.
        bus.volume_target = bus.volume_now = bus.gain_now = linear_from_db(layout_[i].volume_db);
        for (const EffectSpec& spec : layout_[i].effects) {
            LowPassEffect effect;
            effect.enabled = spec.enabled;
            effect.q = spec.q;
            effect.target_log_cutoff = effect.log_cutoff = log_cutoff(spec.cutoff_hz);
            effect.wet = spec.enabled ? 1.0f : 0.0f;
            effect.filter.set_cutoff(spec.cutoff_hz, spec.q, static_cast<float>(output_rate_));
            bus.effects.push_back(effect);
        }
        // Two floats per frame, sized for the largest block so that mixing needs no allocation
        // here.
        bus.buffer.assign(2 * BLOCK_FRAMES, 0.0f);
        buses_.push_back(std::move(bus));
    }
    // The first play of a player is numbered 1, so 0 matches no play yet.
    for (auto& ended : ended_) ended.store(0, std::memory_order_relaxed);
}

Mixer::~Mixer() {
    // The device is closed by now: whatever streams are still in flight come home here.
    Command command;
    while (commands_.pop(command)) delete command.stream;
    for (MixerVoice& voice : voices_) {
        delete voice.release_stream();
        delete voice.release_staged_stream();
    }
    collect_retired_streams();
}

std::optional<BusId> Mixer::find_bus(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.size(); ++i) {
        if (layout_[i].name == name) return static_cast<BusId>(i);
    }
    return std::nullopt;
}

// The bus indexes layout_ without a check, so pass an id that came from find_bus.
int Mixer::effect_count(BusId bus) const { return static_cast<int>(layout_[bus].effects.size()); }

EffectKind Mixer::effect_kind(BusId bus, int effect) const { return layout_[bus].effects[effect].kind; }

void Mixer::set_bus_volume_db(BusId bus, float db) {
    post({Command::Type::BUS_VOLUME, bus, 0, linear_from_db(db)});
}

void Mixer::set_bus_mute(BusId bus, bool muted) { post({Command::Type::BUS_MUTE, bus, 0, 0.0f, muted}); }

void Mixer::set_effect_enabled(BusId bus, int effect, bool enabled) {
    post({Command::Type::EFFECT_ENABLED, bus, effect, 0.0f, enabled});
}

void Mixer::set_effect_cutoff(BusId bus, int effect, float cutoff_hz) {
    post({Command::Type::EFFECT_CUTOFF, bus, effect, cutoff_hz});
}

std::optional<PlayerId> Mixer::create_player(std::string name, std::string_view bus) {
    if (players_.size() >= static_cast<std::size_t>(MAX_PLAYERS)) return std::nullopt;
    const PlayerId id = static_cast<PlayerId>(players_.size());
    // The record must exist before the command is posted, because addresses_something checks the
    // id against players_.
    players_.push_back({std::move(name), find_bus(bus).value_or(0), false, 0});
    post({Command::Type::PLAYER_BUS, id, players_.back().bus});
    return id;
}

std::optional<PlayerId> Mixer::find_player(std::string_view name) const {
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (players_[i].name == name) return static_cast<PlayerId>(i);
    }
    return std::nullopt;
}

ClipId Mixer::add_clip(AudioClip clip) {
    // Commands and voices hold raw clip pointers. The unique_ptr keeps each clip at its address
    // when clips_ grows.
    clips_.push_back(std::make_unique<AudioClip>(std::move(clip)));
    return static_cast<ClipId>(clips_.size() - 1);
}

void Mixer::load_clip(PlayerId player, ClipId clip) {
    if (player < 0 || player >= static_cast<int>(players_.size()) || clip < 0 || clip >= static_cast<int>(clips_.size())) return;
    // The player counts as stopped from here on, even though the audio thread may still be fading
    // the old sound.
    players_[player].playing = false;
    Command command{Command::Type::LOAD_CLIP, player};
    command.clip = clips_[clip].get();
    post(command);
}

bool Mixer::load_stream(PlayerId player, const std::string& path, std::string& error) {
    // Streams handed back by the audio thread are deleted here, on the caller's thread.
    collect_retired_streams();
    if (player < 0 || player >= static_cast<int>(players_.size())) {
        error = "no such player";
        return false;
    }
    auto stream = std::make_unique<VorbisStream>();
    if (!stream->open(path, error)) return false;
    Command command{Command::Type::LOAD_STREAM, player};
    command.stream = stream.get();
    // This bypasses post because a full queue has to be reported. On failure the unique_ptr still
    // owns the stream and frees it.
    if (!commands_.push(command)) {
        error = "the audio thread is not taking commands";
        return false;
    }
    stream.release();  // the audio thread owns it now and sends it back when done
    players_[player].playing = false;
    return true;
}

void Mixer::set_loop(PlayerId player, bool loop) { post({Command::Type::LOOP, player, 0, 0.0f, loop}); }

void Mixer::play(PlayerId player) {
    if (player < 0 || player >= static_cast<int>(players_.size())) return;
    PlayerRecord& record = players_[player];
    record.playing = true;
    Command command{Command::Type::PLAY, player};
    // The number tells plays apart: after a second play the record holds 2, so a 1 left in ended_
    // still counts as playing.
    command.sequence = ++record.sequence;
    post(command);
}

void Mixer::stop(PlayerId player) {
    if (player < 0 || player >= static_cast<int>(players_.size())) return;
    players_[player].playing = false;
    post({Command::Type::STOP, player});
}

void Mixer::set_paused(PlayerId player, bool paused) { post({Command::Type::PAUSE, player, 0, 0.0f, paused}); }

void Mixer::set_player_volume_db(PlayerId player, float db) {
    post({Command::Type::PLAYER_VOLUME, player, 0, linear_from_db(db)});
}

void Mixer::set_pitch(PlayerId player, float pitch) { post({Command::Type::PITCH, player, 0, pitch}); }

bool Mixer::is_playing(PlayerId player) const {
    if (player < 0 || player >= static_cast<int>(players_.size())) return false;
    const PlayerRecord& record = players_[player];
    // A sound that runs out ends on the audio thread, which cannot touch the record, so both sides
    // are compared. The acquire load pairs with the release store in mix_block.
    return record.playing && ended_[player].load(std::memory_order_acquire) != record.sequence;
}

bool Mixer::addresses_something(const Command& command) const {
    using Type = Command::Type;
    const auto count = [](const auto& list) { return static_cast<int>(list.size()); };
    switch (command.type) {
        case Type::BUS_VOLUME:
        case Type::BUS_MUTE: return command.target >= 0 && command.target < count(layout_);
        case Type::EFFECT_ENABLED:
        case Type::EFFECT_CUTOFF:
            // The bus is checked first, since the effect count is read from that bus's entry.
            return command.target >= 0 && command.target < count(layout_) && command.index >= 0 &&
                   command.index < count(layout_[command.target].effects);
        default: return command.target >= 0 && command.target < count(players_);
    }
}

void Mixer::post(const Command& command) {
    // An id this mixer never handed out is dropped here, before the audio thread could index with it.
    // A full queue means nobody renders (no device): the command has nothing to change.
    if (addresses_something(command)) commands_.push(command);
}

void Mixer::collect_retired_streams() {
    VorbisStream* stream = nullptr;
    while (retired_.pop(stream)) delete stream;
}

// Voices return null when they let go of nothing, so callers pass on each result unchecked.
// Queueing the stream normally leaves its deletion to the main thread.
void Mixer::retire(VorbisStream* stream) {
    if (stream == nullptr) return;
    if (!retired_.push(stream)) delete stream;  // the main thread has not collected for a long while
}

void Mixer::apply(const Command& command) {
    using Type = Command::Type;
    switch (command.type) {
        case Type::BUS_VOLUME: buses_[command.target].volume_target = command.value; break;
        case Type::BUS_MUTE: buses_[command.target].muted = command.flag; break;
        case Type::EFFECT_ENABLED: {
            LowPassEffect& effect = buses_[command.target].effects[command.index];
            // Switched on from silence, the filter starts where it is asked to be, not where it was left.
            if (command.flag && !effect.enabled && effect.wet <= 0.0f) effect.log_cutoff = effect.target_log_cutoff;
            effect.enabled = command.flag;
            break;
        }
        case Type::EFFECT_CUTOFF:
            buses_[command.target].effects[command.index].target_log_cutoff = log_cutoff(command.value);
            break;
        case Type::PLAYER_BUS: voices_[command.target].bus = command.index; break;
        case Type::LOAD_CLIP: retire(voices_[command.target].load(command.clip, nullptr)); break;
        case Type::LOAD_STREAM: retire(voices_[command.target].load(nullptr, command.stream)); break;
        case Type::LOOP: voices_[command.target].set_loop(command.flag); break;
        case Type::PLAY: voices_[command.target].play(command.sequence); break;
        case Type::STOP: voices_[command.target].stop(); break;
        case Type::PAUSE: voices_[command.target].pause(command.flag); break;
        case Type::PLAYER_VOLUME: voices_[command.target].set_volume(command.value); break;
        case Type::PITCH: voices_[command.target].set_pitch(command.value); break;
    }
}

void Mixer::render(float* out, std::size_t frames) noexcept {
    Command command;
    while (commands_.pop(command)) apply(command);
    while (frames > 0) {
        // A request is cut into blocks of at most 64 frames: 1024 frames make 16 blocks, and 100
        // make one of 64 and one of 36. Commands were drained once before this loop, so later ones
        // wait for the next render.
        const int block = static_cast<int>(std::min<std::size_t>(frames, BLOCK_FRAMES));
        mix_block(out, block);
        out += 2 * block;
        frames -= static_cast<std::size_t>(block);
    }
}

// Mixes one block in three passes: clear the buses and add each voice to its bus, fold the buses
// into their parents, then limit the master into the output.
void Mixer::mix_block(float* out, int frames) {
    for (BusState& bus : buses_) std::fill(bus.buffer.begin(), bus.buffer.begin() + 2 * frames, 0.0f);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        MixerVoice& voice = voices_[i];
        retire(voice.mix(buses_[voice.bus].buffer.data(), frames, static_cast<float>(output_rate_), block_smoothing_));
        std::uint32_t sequence = 0;
        if (voice.take_ended(sequence)) ended_[i].store(sequence, std::memory_order_release);
    }
    // Children are listed after their parents, so walking backwards sums every bus before its parent runs.
    for (std::size_t i = buses_.size(); i-- > 0;) {
        BusState& bus = buses_[i];
        run_effects(bus, frames);
        // Muting only replaces the target, so it fades like a volume change and the set volume is
        // still there on unmuting.
        const float target = bus.muted ? 0.0f : bus.volume_target;
        bus.volume_now += (target - bus.volume_now) * block_smoothing_;
        // An exponential approach only creeps towards its target, so the last tiny gap is closed
        // outright.
        if (std::fabs(target - bus.volume_now) < 1e-6f) bus.volume_now = target;
        const float gain_start = bus.gain_now;
        const float gain_end = bus.volume_now;
        // The root has no parent and is scaled in place, while other buses are added to what their
        // parent already holds.
        float* destination = bus.parent >= 0 ? buses_[bus.parent].buffer.data() : bus.buffer.data();
        // The gain moves in a straight line over the block, without a step at block edges. Going
        // from 1 towards 0, a 64-frame block ends near 0.766, falling about 0.0037 per frame.
        const float gain_step = (gain_end - gain_start) / static_cast<float>(frames);
        float gain = gain_start;
        for (int f = 0; f < frames; ++f) {
            gain += gain_step;
            for (int c = 0; c < 2; ++c) {
                const float value = bus.buffer[2 * f + c] * gain;
                destination[2 * f + c] = bus.parent >= 0 ? destination[2 * f + c] + value : value;
            }
        }
        bus.gain_now = gain_end;
    }
    limit(buses_.front().buffer.data(), out, frames);
}

void Mixer::limit(const float* master, float* out, int frames) {
    for (int f = 0; f < frames; ++f) {
        const float left = master[2 * f], right = master[2 * f + 1];
        // One gain serves both channels, so limiting does not shift the stereo balance. With the
        // gain at 1, a peak of 1.96 sets it to 0.5 and comes out at 0.98.
        const float loudest = std::max(std::fabs(left), std::fabs(right));
        // Pull down at once when a peak would pass the ceiling, recover slowly: no sample clips.
        if (loudest * limiter_gain_ > LIMITER_CEILING) limiter_gain_ = LIMITER_CEILING / loudest;
        out[2 * f] = std::clamp(left * limiter_gain_, -1.0f, 1.0f);
        out[2 * f + 1] = std::clamp(right * limiter_gain_, -1.0f, 1.0f);
        // At 48000 Hz each frame closes about 1/7200 of the gap to 1, so a gain of 0.5 rises by
        // roughly 0.00007.
        limiter_gain_ += (1.0f - limiter_gain_) * limiter_release_;
    }
}

void Mixer::run_effects(BusState& bus, int frames) {
    const float rate = static_cast<float>(output_rate_);
    for (LowPassEffect& effect : bus.effects) {
        // A switched-off effect keeps running until its wet share reaches zero, 480 frames from
        // full at 48000 Hz. After that it is skipped.
        if (!effect.enabled && effect.wet <= 0.0f) continue;
        const float wet_target = effect.enabled ? 1.0f : 0.0f;
        for (int f = 0; f < frames; ++f) {
            if (f % CUTOFF_UPDATE_FRAMES == 0) {
                effect.log_cutoff += (effect.target_log_cutoff - effect.log_cutoff) * cutoff_smoothing_;
                effect.filter.set_cutoff(std::exp(effect.log_cutoff), effect.q, rate);
            }
            float left = bus.buffer[2 * f];
            float right = bus.buffer[2 * f + 1];
            effect.filter.process(left, right);
            effect.wet = wet_target > effect.wet ? std::min(wet_target, effect.wet + wet_step_)
                                                 : std::max(wet_target, effect.wet - wet_step_);
            // The wet share blends dry and filtered sound: at 0.25, a dry 0.8 and a filtered 0.4
            // give 0.7.
            bus.buffer[2 * f] += (left - bus.buffer[2 * f]) * effect.wet;
            bus.buffer[2 * f + 1] += (right - bus.buffer[2 * f + 1]) * effect.wet;
        }
        // Clearing the history keeps old samples from sounding when the effect is next switched
        // on.
        if (effect.wet <= 0.0f) effect.filter.reset();
    }
}

}  // namespace solvane

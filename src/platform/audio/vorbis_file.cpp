/*
 * Decodes Ogg Vorbis into interleaved stereo floats, reading the bytes through SDL callbacks. A
 * successful open hands the SDL source to the decoder, whose ov_clear later closes it. Reading,
 * rewinding and the destructor all depend on the flag that open sets. Whole-file decoding runs a
 * temporary stream through the same open and read until a read yields nothing.
 */
#include "platform/audio/vorbis_file.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <vector>

namespace solvane {

namespace {
// Files are read through SDL so that the same path reaches an Android app's packaged assets.
std::size_t read_rw(void* into, std::size_t size, std::size_t count, void* rw) {
    return SDL_RWread(static_cast<SDL_RWops*>(rw), into, size, count);
}

// SDL answers with the new position, while vorbisfile expects 0 for success and -1 for a source
// that cannot seek.
int seek_rw(void* rw, ogg_int64_t offset, int whence) {
    const int from = whence == SEEK_SET ? RW_SEEK_SET : whence == SEEK_CUR ? RW_SEEK_CUR : RW_SEEK_END;
    return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, from) < 0 ? -1 : 0;
}

int close_rw(void* rw) { return SDL_RWclose(static_cast<SDL_RWops*>(rw)); }

long tell_rw(void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); }

constexpr ov_callbacks RW_CALLBACKS = {read_rw, seek_rw, close_rw, tell_rw};
}  // namespace

bool sound_file_exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) return false;
    SDL_RWclose(rw);
    return true;
}

VorbisStream::VorbisStream() : file_(std::make_unique<OggVorbis_File>()) {}

VorbisStream::~VorbisStream() {
    if (opened_) ov_clear(file_.get());
}

bool VorbisStream::open(const std::string& path, std::string& error) {
    if (opened_) {
        ov_clear(file_.get());
        opened_ = false;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = path + ": cannot be opened";
        return false;
    }
    const int status = ov_open_callbacks(rw, file_.get(), nullptr, 0, RW_CALLBACKS);
    if (status != 0) {
        SDL_RWclose(rw);  // a failed open leaves the source to its caller
        error = path + (status == OV_ENOTVORBIS ? ": not an Ogg Vorbis file" : ": cannot be opened as Ogg Vorbis");
        return false;
    }
    // Set before the format check, so a file rejected there is still released by the destructor or
    // the next open.
    opened_ = true;
    const vorbis_info* info = ov_info(file_.get(), -1);
    if (info == nullptr || info->channels < 1 || info->channels > 2 || info->rate < 1000 || info->rate > 192000) {
        error = path + ": only mono or stereo Ogg Vorbis at 1–192 kHz is played";
        return false;
    }
    sample_rate_ = static_cast<int>(info->rate);
    channels_ = info->channels;
    return true;
}

std::size_t VorbisStream::read(float* stereo, std::size_t frames) {
    if (!opened_) return 0;
    std::size_t done = 0;
    int holes = 0;
    // One decoder call may give fewer frames than asked for, so the loop goes on until the request
    // is filled or the decoder stops.
    while (done < frames) {
        float** pcm = nullptr;
        int section = 0;
        const long got = ov_read_float(file_.get(), &pcm, static_cast<int>(frames - done), &section);
        // Holes are counted per call: seven are skipped, and the eighth falls through to the break
        // because its code is negative. Frames decoded before that are still returned.
        if (got == OV_HOLE && ++holes < 8) continue;  // a skipped page: carry on with the next
        if (got <= 0) break;
        const float* left = pcm[0];
        const float* right = channels_ == 2 ? pcm[1] : pcm[0];
        for (long i = 0; i < got; ++i) {
            stereo[2 * (done + i)] = left[i];
            stereo[2 * (done + i) + 1] = right[i];
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool VorbisStream::rewind() {
    return opened_ && ov_pcm_seek(file_.get(), 0) == 0;
}

std::optional<AudioClip> decode_vorbis_file(const std::string& path, std::string& error) {
    VorbisStream stream;
    if (!stream.open(path, error)) return std::nullopt;
    AudioClip clip;
    clip.sample_rate = stream.sample_rate();
    clip.channels = 2;
    std::vector<float> chunk(2 * 4096);
    // The buffer holds 4096 stereo frames, or 8192 floats; a last read of 100 frames appends just
    // 200 of them.
    while (const std::size_t got = stream.read(chunk.data(), 4096)) {
        clip.samples.insert(clip.samples.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(2 * got));
    }
    if (clip.samples.empty()) {
        error = path + ": holds no sound";
        return std::nullopt;
    }
    return clip;
}

}  // namespace solvane

/*
 * Encodes equally long channels into one Vorbis stream and writes it to disk as Ogg pages. Samples
 * go into the analysis state in chunks, come out as blocks, pass through the bitrate stage as
 * packets and are gathered into pages by the stream state. The set-up order matters: settings
 * first, then analysis state, then block, with the three header packets ahead of any audio. A
 * failure returns false with a message in error, which success leaves untouched.
 */
#include "ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
constexpr int STREAM_SERIAL = 0x501A;
constexpr int CHUNK_FRAMES = 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The encoder's C state, released in reverse order of set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are all initialised. If the settings are refused the
    // destructor runs before that, and must not clear structures that were never set up.
    bool analysis = false;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysis) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

// Without flush, a page comes out when enough data has gathered; with flush, what is left goes out
// as a short page. Stops at the first incomplete write.
bool write_pages(ogg_stream_state& stream, std::FILE* file, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file) != static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file) != static_cast<std::size_t>(page.body_len)) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool write_ogg_vorbis(const std::string& path, const std::vector<const std::vector<float>*>& channels, int rate,
                      float quality, const std::string& title, std::string& error) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = path + ": cannot be written";
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, static_cast<long>(channels.size()), rate, quality) != 0) {
        error = "the Vorbis encoder refused its settings";
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&e.comment, "ARTIST", "Solvane audio generator");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, STREAM_SERIAL);
    e.analysis = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // Flushing here makes the audio start on a fresh page, as the Ogg mapping for Vorbis requires.
    bool ok = write_pages(e.stream, file.get(), true);

    const auto encode_blocks = [&] {
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            // No packet is taken here, since the bitrate stage below hands the packets out.
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                ogg_stream_packetin(&e.stream, &packet);
                ok = ok && write_pages(e.stream, file.get(), false);
            }
        }
    };
    // The first channel sets the length, so there must be at least one channel and none may be
    // shorter than the first.
    const std::size_t frames = channels.front()->size();
    for (std::size_t at = 0; ok && at < frames; at += CHUNK_FRAMES) {
        // The last chunk takes the remainder: 2500 frames go in as 1024, 1024 and 452.
        const std::size_t n = std::min<std::size_t>(CHUNK_FRAMES, frames - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        for (std::size_t c = 0; c < channels.size(); ++c) {
            for (std::size_t i = 0; i < n; ++i) buffer[c][i] = (*channels[c])[at + i];
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        encode_blocks();
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    // Ending the stream releases the blocks the encoder was still holding back, so they need one
    // more round before the final flush.
    encode_blocks();
    ok = ok && write_pages(e.stream, file.get(), true);
    if (!ok) error = path + ": writing failed";
    return ok;
}

/*
 * Encodes a whole stereo sound and writes it to disk as Ogg Vorbis. Samples go into libvorbis in
 * blocks, come out as packets, collect in an Ogg stream and reach the file as pages. The codec
 * states live in one owner object, so an exception on any path still frees them, and the file
 * closes itself the same way.
 */
#include "OggWriter.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace SfxGen {
namespace {

constexpr int kChannels = 2;
constexpr long kBlockFrames = 4096;
// The stream's serial number; fixed, so the same sound gives the same bytes.
constexpr int kSerial = 0x7A12;

// Every state starts zeroed, so the destructor has something defined to clear even when setup
// stops before the dsp, block or stream is initialised.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    Encoder() : info{}, comment{}, dsp{}, block{}, stream{} {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // Releases in the reverse order of setup, since the block refers to the dsp state and the dsp
    // state to the info.
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void WritePage(std::FILE* file, const ogg_page& page, const std::string& path) {
    if (std::fwrite(page.header, 1, size_t(page.header_len), file) != size_t(page.header_len) ||
        std::fwrite(page.body, 1, size_t(page.body_len), file) != size_t(page.body_len))
        throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

void WriteOgg(const std::string& path, const std::vector<float>& interleaved, int sampleRate,
              float quality) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "wb"),
                                                            &std::fclose);
    if (!file) throw std::runtime_error(path + ": cannot be created");
    auto encoder = std::make_unique<Encoder>();
    if (vorbis_encode_init_vbr(&encoder->info, kChannels, sampleRate, quality) != 0)
        throw std::runtime_error("the Vorbis encoder refuses these settings");
    vorbis_analysis_init(&encoder->dsp, &encoder->info);
    vorbis_block_init(&encoder->dsp, &encoder->block);
    ogg_stream_init(&encoder->stream, kSerial);

    // A Vorbis stream must open with these three packets, in this order, before any audio.
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&encoder->dsp, &encoder->comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&encoder->stream, &header);
    ogg_stream_packetin(&encoder->stream, &comments);
    ogg_stream_packetin(&encoder->stream, &codebooks);
    // Flushing forces out partly filled pages, so the first audio packet begins on a fresh page,
    // as the Ogg mapping of Vorbis demands.
    ogg_page page;
    while (ogg_stream_flush(&encoder->stream, &page)) WritePage(file.get(), page, path);

    const long frames = long(interleaved.size() / kChannels);
    // Runs one turn past the samples: 10000 frames give blocks of 4096, 4096 and 1808, then a
    // count of 0, which tells the encoder the sound has ended.
    for (long at = 0;; at += kBlockFrames) {
        const long count = std::min(kBlockFrames, frames - at);
        if (count <= 0) {
            vorbis_analysis_wrote(&encoder->dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&encoder->dsp, int(count));
            for (long i = 0; i < count; ++i)
                for (int c = 0; c < kChannels; ++c)
                    buffer[c][i] = interleaved[size_t((at + i) * kChannels + c)];
            vorbis_analysis_wrote(&encoder->dsp, int(count));
        }
        while (vorbis_analysis_blockout(&encoder->dsp, &encoder->block) == 1) {
            vorbis_analysis(&encoder->block, nullptr);
            vorbis_bitrate_addblock(&encoder->block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder->dsp, &packet)) {
                ogg_stream_packetin(&encoder->stream, &packet);
                while (ogg_stream_pageout(&encoder->stream, &page))
                    WritePage(file.get(), page, path);
            }
        }
        // Leaves only after the drain above, because marking the end releases the last blocks.
        if (count <= 0) break;
    }
    while (ogg_stream_flush(&encoder->stream, &page)) WritePage(file.get(), page, path);
    // Brings out errors of buffered writes here, as the closing deleter's result is dropped.
    if (std::fflush(file.get()) != 0) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace SfxGen

// The shipped music as a player hears it: every level load starts a track from its beginning,
// and a player who loses quickly hears only that beginning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioDecoder.h"

namespace {

// The loudest sample within `p_seconds` from `p_from`, of both channels.
int Peak(const Engine::PcmSound& p_sound, double p_from, double p_seconds) {
    const size_t begin = size_t(p_from * p_sound.sampleRate) * size_t(p_sound.channels);
    const size_t end = std::min(p_sound.samples.size(),
                                begin + size_t(p_seconds * p_sound.sampleRate) *
                                            size_t(p_sound.channels));
    int peak = 0;
    for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(int(p_sound.samples[i])));
    return peak;
}

// Each track opens with its beat: its first second is about as loud as the track gets, where a
// soft intro of pads alone stays far below the drums that come in later.
TEST(MusicTracks, EachTrackStartsWithItsBeatWithinTheFirstSecond) {
    for (const char* name : {"Track1", "Track2", "Track3"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::filesystem::path(TARVO_ASSETS_DIR) / "Audio" / (std::string(name) + ".ogg"),
                           std::ios::binary);
        ASSERT_TRUE(file);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        const Engine::PcmSound track = Engine::AudioDecoder::DecodeOgg(bytes);
        ASSERT_GT(track.Frames(), size_t(track.sampleRate) * 20);
        EXPECT_GT(Peak(track, 0, 1), 0.6 * Peak(track, 0, 1e9));
    }
}

}  // namespace

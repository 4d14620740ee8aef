#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;
class OggStream;

/// A streamed clip (`AudioClip::Streamed`) sounding on one OpenAL source: a few buffers of its
/// sound queued, each refilled with the next piece once it has played, from the clip's start
/// again while it loops. Its device must be current whenever it is called or destroyed.
class SourceStream {
public:
    static constexpr int kBuffers = 4;
    /// About 0.17 s at 48 kHz a buffer: the queue lasts through frames of up to 0.5 s.
    static constexpr size_t kFramesPerBuffer = 8192;

    /// Queues the clip's first pieces on `source`, which holds nothing, and plays it. A clip
    /// whose sound is damaged is logged once, naming its file, and sounds as far as it decodes.
    SourceStream(unsigned source, std::shared_ptr<AudioClip> clip, bool loop);
    /// Stops the source and takes its buffers back.
    ~SourceStream();
    SourceStream(const SourceStream&) = delete;
    SourceStream& operator=(const SourceStream&) = delete;

    /// Refills the buffers that have played, and starts the source again where it ran dry.
    void Update(bool loop);
    /// Seconds into the clip.
    float Time() const;

private:
    // The next piece into `buffer`; false when the sound has ended.
    bool Fill(unsigned buffer, bool loop);

    unsigned m_source;
    std::shared_ptr<AudioClip> m_clip;
    std::unique_ptr<OggStream> m_decoder;  // null once the sound has ended
    int m_channels = 1;
    unsigned m_buffers[kBuffers] = {};
    std::vector<int16_t> m_samples;
    std::deque<size_t> m_queued;  // frames of each queued buffer, in queue order
    uint64_t m_played = 0;        // frames of the buffers that have played
};

}  // namespace Engine

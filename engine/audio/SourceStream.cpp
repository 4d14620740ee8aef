/*
 * Feeds one OpenAL source from a decoder through a small ring of buffers. The constructor fills
 * and queues them and starts the source; `Update` must then be called regularly to take back the
 * played ones and pass each to `Fill` again. `m_queued` and `m_played` follow the queue in frames,
 * which lets `Time` give a position across refills.
 */
#include "engine/audio/SourceStream.h"

#include <AL/al.h>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioFileError.h"
#include "engine/core/Log.h"

namespace Engine {

SourceStream::SourceStream(unsigned source, std::shared_ptr<AudioClip> clip, bool loop)
    : m_source(source), m_clip(std::move(clip)) {
    try {
        m_decoder = m_clip->OpenStream();
    } catch (const AudioFileError& error) {
        Log::Error(fmt::format("{}: {}; it plays as silence", m_clip->File(), error.what()));
        return;
    }
    m_channels = m_decoder->Channels();
    m_samples.resize(kFramesPerBuffer * size_t(m_channels));
    // Not reached when the clip fails to open: the names stay 0 and the destructor deletes none.
    alGenBuffers(kBuffers, m_buffers);
    for (unsigned buffer : m_buffers)
        if (!Fill(buffer, loop)) break;
    if (!m_queued.empty()) alSourcePlay(m_source);
}

SourceStream::~SourceStream() {
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);  // unqueues them all
    if (m_buffers[0]) alDeleteBuffers(kBuffers, m_buffers);
}

// Once the decoder is dropped, turning looping on later cannot bring the sound back.
bool SourceStream::Fill(unsigned buffer, bool loop) {
    if (!m_decoder) return false;
    size_t frames = 0;
    try {
        frames = m_decoder->Read(m_samples.data(), kFramesPerBuffer);
        // At the end of a looping clip, its start fills the rest.
        while (loop && frames < kFramesPerBuffer) {
            // A clip shorter than a buffer goes round several times: 3000 frames fill 8192 as
            // 3000, 3000 and 2192. A read of 0 right after rewinding ends the loop, which would
            // otherwise never finish.
            m_decoder->Rewind();
            const size_t more = m_decoder->Read(m_samples.data() + frames * size_t(m_channels),
                                                kFramesPerBuffer - frames);
            if (more == 0) break;
            frames += more;
        }
    } catch (const AudioFileError& error) {
        Log::Error(
            fmt::format("{}: {}; it plays as silence from there", m_clip->File(), error.what()));
        m_decoder.reset();
    }
    if (frames < kFramesPerBuffer) m_decoder.reset();  // nothing after this piece
    if (frames == 0) return false;
    alBufferData(buffer, m_channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_samples.data(),
                 ALsizei(frames * size_t(m_channels) * sizeof(int16_t)), m_clip->Frequency());
    alSourceQueueBuffers(m_source, 1, &buffer);
    m_queued.push_back(frames);
    return true;
}

void SourceStream::Update(bool loop) {
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (!m_queued.empty()) {
            m_played += m_queued.front();
            m_queued.pop_front();
        }
        Fill(buffer, loop);
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Dry before its end (frames held up for longer than the queue lasts): on from here.
    if (state == AL_STOPPED && !m_queued.empty()) alSourcePlay(m_source);
}

// OpenAL's offset counts from the head of the queue, so adding the frames already unqueued gives
// the total. The remainder folds loops away: 100000 frames into a clip of 48000 is frame 4000.
float SourceStream::Time() const {
    ALint offset = 0;
    alGetSourcei(m_source, AL_SAMPLE_OFFSET, &offset);
    const uint64_t frames = m_played + uint64_t(offset);
    const uint64_t length = m_clip->Frames() ? m_clip->Frames() : 1;
    return m_clip->Frequency() ? float(frames % length) / float(m_clip->Frequency()) : 0.0f;
}

}  // namespace Engine

#pragma once

#include <cstddef>
#include <vector>

namespace SfxGen {

/// A stereo mix being made, with a mono send to the room.
struct SoundBuffer {
    double rate = 44100;
    std::vector<double> left, right, send;

    SoundBuffer(double sampleRate, size_t frames)
        : rate(sampleRate), left(frames), right(frames), send(frames) {}
    size_t Frames() const { return left.size(); }

    /// Runs the send through a room (`room`, `damping` 0..1) and adds it at `mix`.
    void AddReverb(double room, double damping, double mix);
    /// Folds everything after `frames` back onto the start, so the sound loops seamlessly at
    /// `frames` (tails of the end ring on into the start), and cuts it there.
    void WrapAround(size_t frames);
    /// The 10 Hz high-pass of `BlockDc` run around the loop: it starts in the state in which
    /// the loop's end leaves it, so the loop stays seamless.
    void BlockDcAround();
    /// A 10 Hz high-pass that takes any offset out of a sound with a start and an end.
    void BlockDc() { HighPass(false); }
    /// Scales to a peak of `peakDb` dBFS.
    void NormalisePeak(double peakDb);
    /// Scales to an RMS of `rmsDb` dBFS, then rounds off peaks from 2 dB below `ceilingDb` so none
    /// reaches `ceilingDb`.
    void NormaliseLoudness(double rmsDb, double ceilingDb);
    /// Fades the last `seconds` to silence.
    void FadeOut(double seconds);
    /// Interleaved floats.
    std::vector<float> Interleaved() const;

private:
    void HighPass(bool around);
};

}  // namespace SfxGen

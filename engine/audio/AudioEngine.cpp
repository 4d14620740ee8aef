#include "engine/audio/AudioEngine.h"

#include <chrono>
#include <cmath>
#include <future>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

struct AudioState {
    std::shared_ptr<AudioDevice> device;
    std::future<std::shared_ptr<AudioDevice>> opening;  // the playback device, on its way
    bool silent = false;                                // nobody hears: no device, nothing plays
    bool clocked = false;                               // rendered at the frame clock
    bool hooked = false;
    int64_t rendered = 0;
    double clockStart = 0;
    bool capture = false;
    std::vector<float> captured;
    std::vector<float> block;
    std::unique_ptr<WavWriter> wav;
    std::string wavError;  // why the mix stopped being written
};

AudioState& State() {
    return Runtime::Current().Extension<AudioState>();
}

void RenderInto(AudioState& state, int frames) {
    if (frames <= 0) return;
    state.block.resize(size_t(frames) * 2);
    state.device->Render(state.block.data(), frames);
    state.rendered += frames;
    if (state.capture)
        state.captured.insert(state.captured.end(), state.block.begin(), state.block.end());
    if (state.wav) {
        try {
            state.wav->Write(state.block);
        } catch (const std::runtime_error& error) {
            Log::Error(fmt::format("The mix is no longer written: {}", error.what()));
            state.wavError = error.what();
            state.wav.reset();
        }
    }
}

void RenderToClock(AudioState& state) {
    const double seconds = Runtime::Current().TimeData().unscaledClock - state.clockStart;
    const auto target = int64_t(std::llround(seconds * state.device->SampleRate()));
    RenderInto(state, int(target - state.rendered));
}

void Open(AudioState& state, std::shared_ptr<AudioDevice> device) {
    state.device = std::move(device);
    state.clocked = state.device->IsLoopback();
    state.rendered = 0;
    Runtime& runtime = Runtime::Current();
    state.clockStart = runtime.TimeData().unscaledClock;
    if (state.clocked && !state.hooked) {
        state.hooked = true;
        // The state lives as long as the runtime whose hook this is.
        runtime.AddStageHook(FrameStage::Render, [&state] {
            if (state.clocked) RenderToClock(state);
        });
    }
}

// Takes the playback device once its helper thread has opened it, or found none; waits for it
// when `wait`. False while it is still opening.
bool Settle(AudioState& state, bool wait) {
    if (!state.opening.valid()) return true;
    // A deferred opening (no threads) runs here and now.
    if (!wait && state.opening.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return false;
    std::shared_ptr<AudioDevice> device = state.opening.get();
    if (!device) {
        Log::Info("No sound device: the game plays silently");
        state.silent = true;
        return true;
    }
    Log::Info(
        fmt::format("Sound plays on {} at {} Hz", device->Description(), device->SampleRate()));
    Open(state, std::move(device));
    return true;
}

AudioState& OpenState() {
    AudioState& state = State();
    Settle(state, true);
    if (!state.device) Open(state, AudioDevice::OpenLoopback());
    state.device->MakeCurrent();
    return state;
}

}  // namespace

AudioDevice& AudioEngine::Device() {
    return *OpenState().device;
}

std::shared_ptr<AudioDevice> AudioEngine::SharedDevice() {
    return OpenState().device;
}

void AudioEngine::UsePlaybackDevice() {
    AudioState& state = State();
    if (state.device || state.opening.valid())
        throw std::logic_error("the audio output is chosen before it is first used");
    // Finding the machine's sound server, or finding that there is none, can take tens of
    // milliseconds: it happens beside the game's loading, and the first sound waits for it.
#ifdef __EMSCRIPTEN__
    constexpr auto kOpening = std::launch::deferred;  // a page has no threads to spare
#else
    constexpr auto kOpening = std::launch::async;
#endif
    state.opening = std::async(kOpening, [] { return AudioDevice::OpenPlayback(); });
    // Said in the log once known, whether or not anything plays. The state outlives the hook.
    Runtime::Current().AddStageHook(FrameStage::Render, [&state] { Settle(state, false); });
}

void AudioEngine::UseNoOutput() {
    AudioState& state = State();
    if (state.device || state.opening.valid())
        throw std::logic_error("the audio output is chosen before it is first used");
    state.silent = true;
}

bool AudioEngine::Settled() {
    return Settle(State(), false);
}

bool AudioEngine::Silent() {
    AudioState& state = State();
    Settle(state, true);
    return state.silent;
}

void AudioEngine::WriteMixTo(const std::string& path) {
    AudioState& state = OpenState();
    if (!state.device->IsLoopback())
        throw std::logic_error("only a loopback mix can be written to a file");
    state.wav = std::make_unique<WavWriter>(path, state.device->SampleRate(), 2);
}

void AudioEngine::FinishMix() {
    AudioState& state = State();
    if (!state.wavError.empty()) throw AudioFileError(state.wavError);
    if (!state.wav) return;
    std::unique_ptr<WavWriter> wav = std::move(state.wav);
    wav->Close();
}

void AudioEngine::SetCapture(bool capture) {
    AudioState& state = OpenState();
    state.capture = capture;
    if (!capture) state.captured.clear();
}

std::vector<float> AudioEngine::TakeCaptured() {
    std::vector<float> taken;
    taken.swap(State().captured);
    return taken;
}

void AudioEngine::Render(int frames) {
    RenderInto(OpenState(), frames);
}

int64_t AudioEngine::RenderedFrames() {
    return State().rendered;
}

}  // namespace Engine

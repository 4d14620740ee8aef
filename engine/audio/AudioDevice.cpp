/*
 * Owns an OpenAL device together with its single context, either for the system's default output
 * or as a loopback that mixes into memory on request. Both factories open the device and hand it
 * to the constructor, which makes the context, makes it current and sets its distance model. From
 * then on the object closes both. A missing output yields null, while a loopback that cannot be
 * had throws.
 */
#include "engine/audio/AudioDevice.h"

#include <stdexcept>

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

namespace Engine {
namespace {

#ifndef __EMSCRIPTEN__  // the browser's OpenAL plays through Web Audio and has no loopback

struct LoopbackFunctions {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT supported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// Looked up once, at the first call, without a device. Where the extension is absent the pointers
// stay null, which `OpenLoopback` tests before it uses them.
const LoopbackFunctions& Loopback() {
    static const LoopbackFunctions functions = [] {
        LoopbackFunctions f;
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return f;
        f.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        f.supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        f.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
            alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return f;
    }();
    return functions;
}
#endif

ALCdevice* AsDevice(void* device) {
    return static_cast<ALCdevice*>(device);
}
ALCcontext* AsContext(void* context) {
    return static_cast<ALCcontext*>(context);
}

}  // namespace

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
#ifdef __EMSCRIPTEN__
    (void)sampleRate;
    throw std::runtime_error("the browser's OpenAL has no loopback device");
#else
    const LoopbackFunctions& loopback = Loopback();
    if (!loopback.open || !loopback.render)
        throw std::runtime_error("OpenAL has no loopback device (ALC_SOFT_loopback)");
    ALCdevice* device = loopback.open(nullptr);
    if (!device) throw std::runtime_error("OpenAL cannot open a loopback device");
    if (!loopback.supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        // No `AudioDevice` owns the device yet, so it has to be closed by hand before the throw.
        alcCloseDevice(device);
        throw std::runtime_error("OpenAL cannot mix stereo float at this rate");
    }
    return std::shared_ptr<AudioDevice>(new AudioDevice(device, true, sampleRate));
#endif
}

std::shared_ptr<AudioDevice> AudioDevice::OpenPlayback() {
    // Null asks for the system's default output. Having none is an ordinary outcome, reported as
    // null and not as an error.
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCint rate = 0;
    // The rate is whatever the device mixes at; nothing is requested here.
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    try {
        return std::shared_ptr<AudioDevice>(new AudioDevice(device, false, rate));
    } catch (const std::runtime_error&) {
        // The constructor has already closed the device when it throws, so closing it here would
        // do so twice.
        return nullptr;
    }
}

AudioDevice::AudioDevice(void* device, bool loopback, int sampleRate)
    : m_device(device), m_context(nullptr), m_loopback(loopback), m_sampleRate(sampleRate) {
#ifdef __EMSCRIPTEN__
    const ALCint* attributes = nullptr;
#else
    // No limiter: the mix is the plain sum of its sources, as the game's levels are set for.
    const ALCint loopbackAttributes[] = {ALC_FREQUENCY,
                                         sampleRate,
                                         ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_HRTF_SOFT,
                                         ALC_FALSE,
                                         ALC_OUTPUT_LIMITER_SOFT,
                                         ALC_FALSE,
                                         0};
    // Attribute lists are key and value pairs ended by a single 0.
    const ALCint playbackAttributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    const ALCint* attributes = loopback ? loopbackAttributes : playbackAttributes;
#endif
    m_context = alcCreateContext(AsDevice(device), attributes);
    if (!m_context) {
        // A constructor that throws never gets its destructor run, so the device is released here.
        alcCloseDevice(AsDevice(device));
        throw std::runtime_error("OpenAL cannot create a context");
    }
    // `alDistanceModel` acts on the current context, so this one must be made current first. With
    // `AL_NONE` a source's distance does not change its loudness.
    MakeCurrent();
    alDistanceModel(AL_NONE);
}

AudioDevice::~AudioDevice() {
    // The order matters: a context should not be current when destroyed, and a device cannot be
    // closed while it still has one.
    if (alcGetCurrentContext() == AsContext(m_context)) alcMakeContextCurrent(nullptr);
    alcDestroyContext(AsContext(m_context));
    alcCloseDevice(AsDevice(m_device));
}

std::string AudioDevice::Description() const {
    if (m_loopback) return "loopback";
    const ALCchar* name = alcGetString(AsDevice(m_device), ALC_DEVICE_SPECIFIER);
    return name ? name : "default";
}

// Mixes the next `frames` frames into `out` as interleaved stereo floats, so 512 frames need room
// for 1024 values. A loopback device's sound advances only through these calls.
void AudioDevice::Render(float* out, int frames) {
    if (!m_loopback) throw std::logic_error("only a loopback device renders on request");
#ifdef __EMSCRIPTEN__
    (void)out, (void)frames;
#else
    MakeCurrent();
    Loopback().render(AsDevice(m_device), out, frames);
#endif
}

void AudioDevice::MakeCurrent() {
    // The current context belongs to the whole process, so another device may have taken it since;
    // the comparison avoids a needless switch.
    if (alcGetCurrentContext() != AsContext(m_context)) alcMakeContextCurrent(AsContext(m_context));
}

}  // namespace Engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

/// A fresh engine with a profile (root object with the cipher and `Tarvo::Game`) in a new data
/// folder, an asset root of its own for catalogues, and clips made in code.
class AudioTestScene : public EngineTest {
protected:
    AudioTestScene();
    ~AudioTestScene() override;

    /// A stereo clip at the mixer's rate of `frames` constant frames.
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, size_t frames = 4800);
    /// Writes a catalogue file naming clips that `Clip` made and `Store`d.
    void WriteCatalogue(const std::string& name, const std::string& entriesJson);
    /// Makes a clip findable by resource name ("Audio/Hit").
    void Store(const std::string& name, std::shared_ptr<Engine::AudioClip> clip);
    Engine::AudioSource& Source(const std::string& name = "Source");
    /// Places `AudioSystem` with its shared source.
    Engine::AudioSource& PlaceAudioSystem();

    TemporaryFolder dataDir{"tarvo-audio-data"};
    TemporaryFolder assets{"tarvo-audio-assets"};
};

/*
 * Builds the small world that the audio tests run in: a user data folder, an asset root and the
 * game's root object. Clips are made in memory and put straight into the asset cache, while
 * catalogues are written as real JSON files, so the lookup code reads them as it would in the
 * game. The remaining helpers create sources that stay silent until a test plays them.
 */
#include "AudioTestScene.h"

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetCache.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/PcmSound.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/audio/AudioSystem.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/scenes/GameComponents.h"

AudioTestScene::AudioTestScene() {
    Tarvo::RegisterEverything();
    Engine::Application::SetPersistentDataPath(dataDir.Path().string());
    Engine::Resources::SetRoot(assets.Path());
    Engine::GameObject& root = Engine::GameObject::Create("Game");
    // Components are added while the root is inactive so that the key is set before CryptoSystem
    // and Game wake together.
    root.SetActive(false);
    root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = "0123456789abcdef0123456789abcdef";
    root.AddComponent<Tarvo::Game>();
    root.SetActive(true);
}

// Both paths are static settings that outlive the fixture, so they are cleared to keep the next
// test away from these folders.
AudioTestScene::~AudioTestScene() {
    Engine::Resources::SetRoot({});
    Engine::Application::SetPersistentDataPath({});
}

std::shared_ptr<Engine::AudioClip> AudioTestScene::Clip(const std::string& name, size_t frames) {
    // The sound is stereo, so each frame needs two samples: 48000 frames take 96000 values. The
    // constant level keeps it from being silent.
    Engine::PcmSound sound{Engine::AudioDevice::kLoopbackRate, 2,
                           std::vector<int16_t>(frames * 2, 8000)};
    return Engine::AudioClip::Create(name, sound);
}

void AudioTestScene::Store(const std::string& name, std::shared_ptr<Engine::AudioClip> clip) {
    // The cache key joins type and name, so a catalogue entry such as "Audio/Hit" finds this clip
    // without a file on disk.
    runtime.Extension<Engine::AssetCache>().Store({typeid(Engine::AudioClip), name}, clip);
}

void AudioTestScene::WriteCatalogue(const std::string& name, const std::string& entriesJson) {
    std::filesystem::create_directories(assets.Path() / "Audio");
    // The entries go in unquoted, so the caller must pass a complete JSON array. The temporary
    // stream closes at the end of the statement, which leaves the file ready to read.
    std::ofstream(assets / ("Audio/" + name + ".json"))
        << R"({"type": "AudioDB", "m_entries": )" << entriesJson << "}";
}

Engine::AudioSource& AudioTestScene::Source(const std::string& name) {
    auto& source = Engine::GameObject::Create(name).AddComponent<Engine::AudioSource>();
    source.m_playOnAwake = false;
    return source;
}

Engine::AudioSource& AudioTestScene::PlaceAudioSystem() {
    Engine::GameObject& object = Engine::GameObject::Create("AudioSystem");
    object.SetActive(false);
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.m_playOnAwake = false;
    // The system gets its source before activation, and the same source is returned so that tests
    // can watch shared playback.
    object.AddComponent<Tarvo::AudioSystem>().m_sfx = Engine::Ref<Engine::AudioSource>(&source);
    object.SetActive(true);
    return source;
}

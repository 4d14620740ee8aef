#include "ProfileTest.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"

namespace {

namespace fs = std::filesystem;

// A type of file of its own, so no loader of the real data asset is replaced.
void RegisterTestGameDataLoader() {
    // A static local is initialised once per process, so the loader is registered once however
    // many fixtures are built.
    static const bool registered = [] {
        Engine::Resources::RegisterLoader<Tarvo::GameData>(
            {"testgamedata"}, [](const Engine::AssetFile&) {
                std::vector<Engine::SpriteAtlas::Entry> entries;
                for (int id = 1; id <= 3; ++id)
                    entries.push_back({Tarvo::GameData::SkinSpriteName(id),
                                       std::make_shared<Engine::Texture>("skin", 4, 4)});
                auto data = std::make_shared<Tarvo::GameData>();
                data->m_skinAtlas = Engine::SpriteAtlas::Pack("Skins", entries);
                return data;
            });
        return true;
    }();
    (void)registered;
}

}  // namespace

ProfileTest::ProfileTest() {
    Engine::Application::SetPersistentDataPath(dir.Path().string());
    fs::create_directories(dir / "assets");
    // The loader ignores the content; the file only has to exist under this extension.
    std::ofstream(dir / "assets" / "GameData.testgamedata") << "{}";
    Engine::Resources::SetRoot(dir / "assets");
    RegisterTestGameDataLoader();

    Engine::SceneManager::RegisterScene("Start", [this](Engine::Scene&) {
        Engine::GameObject& root = Engine::GameObject::Create("Root");
        // Read when the scene loads, not when it is registered, so `LoadStartScene` must store the
        // key before loading.
        root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = _cipherKey;
        root.AddComponent<Tarvo::Game>().m_attributionKey = kAttributionKey;
    });
}

ProfileTest::~ProfileTest() {
    // These settings are static and outlast the fixture, so they are cleared for the next test.
    Engine::Application::SetPersistentDataPath({});
    Engine::Resources::SetRoot({});
}

void ProfileTest::LoadStartScene(const std::string& cipherKey) {
    _cipherKey = cipherKey;
    Engine::SceneManager::LoadScene("Start");
}

std::string ProfileTest::ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ProfileTest::WriteSave(const std::string& bytes) const {
    std::ofstream(SavePath(), std::ios::binary) << bytes;
}

std::string ProfileTest::Encipher(const std::string& json) {
    // The key is passed in, so this works before any scene has created a cipher.
    return Tarvo::CryptoSystem::EncryptionWithKey(json, kCipherKey);
}

std::string ProfileTest::SavedJson() const {
    return Tarvo::CryptoSystem::Decryption(ReadSave());
}

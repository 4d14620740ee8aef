// The save file as the game reads it at start-up: Base64, AES, UTF-16 and JSON onto the
// profile. An input starting with 'J' is the profile's JSON text, enciphered here under the
// bench's key so that mutations reach the JSON reader; any other input is the file's bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/assets/Resources.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/ProfileError.h"
#include "game/data/UserData.h"

namespace {

namespace fs = std::filesystem;
using Tarvo::Game;
using Tarvo::UserData;

constexpr const char* kCipherKey = "tarvo-fuzz-key:0123456789abcdef!";

[[noreturn]] void Fault(const std::string& what) {
    std::cerr << "profile fuzzer: " << what << '\n';
    std::abort();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One engine for the whole run, with the start scene's root object: cipher and game.
class ProfileBench {
public:
    ProfileBench() {
        Engine::Application::SetPersistentDataPath(m_data.Path().string());
        Engine::Resources::SetRoot(m_assets.Path());
        Engine::SceneManager::RegisterScene("Start", [](Engine::Scene&) {
            Engine::GameObject& root = Engine::GameObject::Create("Root");
            root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal = kCipherKey;
            root.AddComponent<Game>();
        });
        Engine::SceneManager::LoadScene("Start");
    }

    void Run(std::string_view input) {
        std::string stored(input);
        if (input.starts_with('J')) {
            try {
                stored = Tarvo::CryptoSystem::Encryption(input.substr(1));
            } catch (const Tarvo::CryptoSystem::Error&) {
                return;  // not UTF-8: no file of the game's own can hold it
            }
        }
        m_data.Empty();
        std::ofstream(UserData::Path(), std::ios::binary) << stored;

        *Game::User() = UserData();
        try {
            Game::LoadUser();
        } catch (const Tarvo::ProfileError&) {
            ExpectKeptAside(stored);
            return;
        }
        ExpectStable();
    }

private:
    // A file the game could not read is never lost: some file of the data folder holds it.
    void ExpectKeptAside(const std::string& stored) const {
        for (const fs::directory_entry& entry : fs::directory_iterator(m_data.Path()))
            if (entry.is_regular_file() && ReadFile(entry.path()) == stored) return;
        Fault("an unreadable save file was not kept");
    }

    // Whatever was loaded is a profile the game itself could have made, and one it can save
    // and read back unchanged.
    static void ExpectStable() {
        const UserData loaded = *Game::User();
        ExpectPlayable(loaded);
        Game::SaveUser();
        *Game::User() = UserData();
        try {
            Game::LoadUser();
        } catch (const Tarvo::ProfileError& e) {
            Fault(std::string("a loaded profile saved as an unreadable file: ") + e.what());
        }
        if (!(*Game::User() == loaded)) Fault("a loaded profile changed through a save");
    }

    static void ExpectPlayable(const UserData& user) {
        if (user.m_level < 1 || user.m_level > UserData::kMaxLevel) Fault("level out of range");
        if (!(user.m_coefDifficulty >= UserData::kMinDifficulty &&
              user.m_coefDifficulty <= UserData::kMaxDifficulty))
            Fault("difficulty out of range");
        if (!(user.m_continue >= 0 && user.m_continue <= 1)) Fault("continue out of range");
        for (int counter : {user.m_shieldCounter, user.m_burstCounter, user.m_forcedAd,
                            user.m_forcedAdGameCount, user.m_askLike})
            if (counter < 0 || counter > UserData::kMaxCounter) Fault("counter out of range");
        for (int skin : user.m_skins)
            if (skin < 1 || skin > UserData::kSkinCount) Fault("unknown skin owned");
        if (std::ranges::find(user.m_skins, user.m_skinSelected) == user.m_skins.end())
            Fault("selected skin not owned");
        if (!UserData(user).KeepPlayable().empty()) Fault("a loaded profile is not playable");
    }

    FuzzFolder m_data{"tarvo-fuzz-profile"};
    FuzzFolder m_assets{"tarvo-fuzz-assets"};
    Engine::Runtime m_runtime;
    Engine::HeadlessBackend m_backend{m_runtime};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ProfileBench bench;
    bench.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

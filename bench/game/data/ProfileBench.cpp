#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/data/CryptoSystem.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"

namespace {

namespace fs = std::filesystem;

// A player some weeks in: a dozen skins, level 63, counters well off zero.
void Play(Tarvo::UserData& user) {
    user.m_skins = {1, 3, 6, 9, 12, 15, 18, 21, 4, 7, 10, 13};
    user.m_skinSelected = 9;
    user.m_level = 63;
    user.m_coefDifficulty = 1.1199999f;
    user.m_forcedAd = 18342;
    user.m_forcedAdGameCount = 212;
    user.m_askLike = 12;
    user.m_like = true;
}

// One save point and one start-up read of the profile, through the real file in a temporary
// folder: JSON, cipher, Base64, temp file, fsync, rename; then read, decipher, apply.
void BM_SaveUserThenLoadUser(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "tarvo-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    {
        Engine::Runtime runtime;
        Engine::Application::SetPersistentDataPath(dir.string());
        Engine::SceneManager::RegisterScene("Start", [](Engine::Scene&) {
            Engine::GameObject& root = Engine::GameObject::Create("Root");
            root.AddComponent<Tarvo::CryptoSystem>().m_keyLocal =
                "bench-key-of-exactly-32-bytes!!!";
            root.AddComponent<Tarvo::Game>();
        });
        Engine::SceneManager::LoadScene("Start");
        Play(*Tarvo::Game::User());
        for (auto _ : state) {
            Tarvo::Game::SaveUser();
            Tarvo::Game::LoadUser();
        }
        benchmark::DoNotOptimize(Tarvo::Game::User()->m_level);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveUserThenLoadUser)->Unit(benchmark::kMicrosecond);

// The same without the file: JSON form and cipher both ways, what a save point costs the CPU.
void BM_ProfileTextBothWays(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject::Create("Root").AddComponent<Tarvo::CryptoSystem>().m_keyLocal =
        "bench-key-of-exactly-32-bytes!!!";
    Tarvo::UserData user;
    Play(user);
    for (auto _ : state) {
        const std::string stored = Tarvo::CryptoSystem::Encryption(Engine::Json::Write(user));
        Tarvo::UserData loaded;
        Engine::Json::Apply(Tarvo::CryptoSystem::Decryption(stored), loaded);
        benchmark::DoNotOptimize(loaded.m_level);
    }
}
BENCHMARK(BM_ProfileTextBothWays)->Unit(benchmark::kMicrosecond);

}  // namespace

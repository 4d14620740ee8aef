#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/data/CryptoSystem.h"

namespace {

// A profile-shaped JSON text of about 1 KB (a real profile is shorter; long skin lists grow it).
std::string ProfileText() {
    std::string skins;
    for (int id = 1; id <= 21; ++id) {
        if (id > 1) skins += ',';
        skins += std::to_string(id);
    }
    std::string text;
    while (text.size() < 1000)
        text += "{\"m_skins\":[" + skins +
                "],\"m_skinSelected\":4,\"m_sfxMute\":false,\"m_level\":63,"
                "\"m_vibrationMute\":false,\"m_coefDifficulty\":1.1199999,\"m_burst\":false,"
                "\"m_shield\":false,\"m_continue\":0.0,\"m_forcedAd\":1834}";
    return text;
}

// One save and one load of the profile text: encipher to Base64, then back.
void BM_ProfileEncipherDecipher(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::GameObject::Create("Start").AddComponent<Tarvo::CryptoSystem>().m_keyLocal =
        "bench-key-of-exactly-32-bytes!!!";
    const std::string text = ProfileText();
    for (auto _ : state) {
        std::string stored = Tarvo::CryptoSystem::Encryption(text);
        benchmark::DoNotOptimize(Tarvo::CryptoSystem::Decryption(stored));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ProfileEncipherDecipher)->Unit(benchmark::kMicrosecond);

}  // namespace

#include "game/data/UserData.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/data/Game.h"

namespace Tarvo {
namespace {

// Per engine rather than per process, so each test's engine sees its own data folder.
struct PathCache {
    std::string path;
};

bool ClampInt(int& value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    return std::exchange(value, clamped) != clamped;
}

bool ClampFloat(float& value, float low, float high, float fallback) {
    const float clamped = std::isfinite(value) ? std::clamp(value, low, high) : fallback;
    const bool changed = !(value == clamped);  // NaN included
    value = clamped;
    return changed;
}

// Known ids in their order, each once, with the skin every profile starts with first if lost.
bool KeepKnownSkins(std::vector<int>& skins) {
    std::vector<int> kept;
    for (int id : skins)
        if (id >= 1 && id <= UserData::kSkinCount && std::ranges::find(kept, id) == kept.end())
            kept.push_back(id);
    if (std::ranges::find(kept, 1) == kept.end()) kept.insert(kept.begin(), 1);
    const bool changed = kept != skins;
    skins = std::move(kept);
    return changed;
}

}  // namespace

std::vector<std::string> UserData::KeepPlayable() {
    const UserData defaults;
    std::vector<std::string> corrected;
    const auto note = [&corrected](const char* name, bool changed) {
        if (changed) corrected.emplace_back(name);
    };
    note("m_skins", KeepKnownSkins(m_skins));
    const bool owned = std::ranges::find(m_skins, m_skinSelected) != m_skins.end();
    note("m_skinSelected", !owned);
    if (!owned) m_skinSelected = m_skins.front();
    note("m_level", ClampInt(m_level, 1, kMaxLevel));
    note("m_coefDifficulty",
         ClampFloat(m_coefDifficulty, kMinDifficulty, kMaxDifficulty, defaults.m_coefDifficulty));
    note("m_continue", ClampFloat(m_continue, 0.0f, 1.0f, defaults.m_continue));
    note("m_shieldCounter", ClampInt(m_shieldCounter, 0, kMaxCounter));
    note("m_burstCounter", ClampInt(m_burstCounter, 0, kMaxCounter));
    note("m_forcedAd", ClampInt(m_forcedAd, 0, kMaxCounter));
    note("m_forcedAdGameCount", ClampInt(m_forcedAdGameCount, 0, kMaxCounter));
    note("m_askLike", ClampInt(m_askLike, 0, kMaxCounter));
    return corrected;
}

const std::string& UserData::Path() {
    PathCache& cache = Engine::Runtime::Current().Extension<PathCache>();
    if (cache.path.empty()) cache.path = Engine::Application::PersistentDataPath() + "/user.dat";
    return cache.path;
}

void UserData::EndLevel(bool p_success, int p_percent) {
    (void)p_percent;  // the profile keeps no progress of its own
    // Single precision throughout: ten wins from 1.0 give 1.1999998, not 1.2.
    const float step = p_success ? kDifficultyStep : -kDifficultyStep;
    m_coefDifficulty = std::clamp(m_coefDifficulty + step, kMinDifficulty, kMaxDifficulty);
    if (p_success) {
        ++m_level;
        Engine::Log::Info("EndLevel1");
    } else {
        Engine::Log::Info("EndLevel2");
    }
    Game::SaveUser();
}

}  // namespace Tarvo

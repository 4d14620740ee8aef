#include "game/data/UserData.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/JsonWriter.h"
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

float Clamped(float value, float low, float high, float fallback) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// Known ids in their order, each once, with the skin every profile starts with first if lost.
std::vector<int> KnownSkins(const std::vector<int>& skins) {
    std::vector<int> kept;
    for (int id : skins)
        if (id >= 1 && id <= UserData::kSkinCount && std::find(kept.begin(), kept.end(), id) == kept.end())
            kept.push_back(id);
    if (std::find(kept.begin(), kept.end(), 1) == kept.end()) kept.insert(kept.begin(), 1);
    return kept;
}

// Non-empty keys in their order, each once, as many as the profile keeps.
std::vector<std::string> KnownHints(const std::vector<std::string>& hints) {
    std::vector<std::string> kept;
    for (const std::string& key : hints)
        if (!key.empty() && std::find(kept.begin(), kept.end(), key) == kept.end() &&
            kept.size() < UserData::kMaxHintsShown)
            kept.push_back(key);
    return kept;
}

}  // namespace

std::vector<std::string> UserData::KeepPlayable() {
    const Engine::JsonWriter::Json before = Engine::JsonWriter::Record(*this);
    const UserData defaults;
    m_skins = KnownSkins(m_skins);
    if (std::find(m_skins.begin(), m_skins.end(), m_skinSelected) == m_skins.end())
        m_skinSelected = m_skins.front();
    m_level = std::clamp(m_level, 1, kMaxLevel);
    m_coefDifficulty =
        Clamped(m_coefDifficulty, kMinDifficulty, kMaxDifficulty, defaults.m_coefDifficulty);
    m_continue = Clamped(m_continue, 0, 1, defaults.m_continue);
    for (int* counter :
         {&m_shieldCounter, &m_burstCounter, &m_forcedAd, &m_forcedAdGameCount, &m_askLike})
        *counter = std::clamp(*counter, 0, kMaxCounter);
    m_hintsShown = KnownHints(m_hintsShown);

    // Named from the one field list, in its order.
    const Engine::JsonWriter::Json after = Engine::JsonWriter::Record(*this);
    std::vector<std::string> corrected;
    for (const auto& [name, value] : after.items())
        if (before.at(name) != value) corrected.push_back(name);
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
        m_level = std::min(m_level + 1, kMaxLevel);
        Engine::Log::Info("EndLevel1");
    } else {
        Engine::Log::Info("EndLevel2");
    }
    Game::SaveUser();
}

int UserData::CounterPlus(int p_counter, int64_t p_amount) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{p_counter} + p_amount, 0, kMaxCounter));
}

bool UserData::HintShown(const std::string& p_key) const {
    return std::find(m_hintsShown.begin(), m_hintsShown.end(), p_key) != m_hintsShown.end();
}

void UserData::NoteHintShown(const std::string& p_key) {
    if (!HintShown(p_key) && m_hintsShown.size() < kMaxHintsShown) m_hintsShown.push_back(p_key);
}

}  // namespace Tarvo

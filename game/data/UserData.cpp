#include "game/data/UserData.h"

#include <algorithm>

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

}  // namespace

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

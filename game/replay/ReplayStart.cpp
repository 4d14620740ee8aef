/*
 * Captures the state a recording starts from, and brings a loaded game back to that state before
 * playback. Both directions use the same content hash of the resource root, which ties a replay to
 * the data it was made with.
 */
#include "game/replay/ReplayStart.h"

#include <string>

#include <fmt/format.h>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/data/Game.h"
#include "game/data/UserData.h"
#include "game/replay/ContentHash.h"

namespace Tarvo {

Replay::Start StartOfReplay(uint64_t p_seed, float p_frameSeconds, int p_heldLevel) {
    // Without a user the profile is recorded as an empty JSON object.
    const UserData* user = Game::User();
    return {TARVO_VERSION,
            ContentHash(Engine::Resources::Root()),
            p_seed,
            p_frameSeconds,
            Engine::Screen::Width(),
            Engine::Screen::Height(),
            user ? Engine::Json::Write(*user) : std::string("{}"),
            p_heldLevel};
}

bool PrepareReplay(const Replay& p_replay) {
    const std::string content = ContentHash(Engine::Resources::Root());
    // Checked before anything is changed, so a refused replay leaves the loaded profile as it was.
    // Another build only warns.
    if (content != p_replay.start.content) {
        Engine::Log::Error(fmt::format(
            "The replay was recorded with other designer data (hash {}, these are {}); it cannot "
            "be played here",
            p_replay.start.content, content));
        return false;
    }
    if (p_replay.start.build != TARVO_VERSION)
        Engine::Log::Warning(fmt::format("The replay was recorded by tarvo {}; this is {}",
                                         p_replay.start.build, TARVO_VERSION));
    // The user is dereferenced unchecked, so one must exist by now.
    Engine::Json::Apply(p_replay.start.profile, *Game::User());
    return true;
}

}  // namespace Tarvo

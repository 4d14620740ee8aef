/*
 * Holds the player profile and moves it between memory and the enciphered save file. The static
 * functions work on one GameState kept by the current engine runtime, and the getters answer null,
 * zero or false when there is no runtime. Awake sets up that state in a fixed order: the instance,
 * a default profile, then the save file laid over it. Loading replaces the profile whole or leaves
 * it alone, and saving records its failures in the state before passing them on. An unreadable
 * file that could not be moved aside blocks every later save.
 */
#include "game/data/Game.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/SocialService.h"
#include "engine/render/SpriteAtlas.h"
#include "game/data/CryptoSystem.h"
#include "game/data/GameData.h"
#include "game/data/KeychainWrapper.h"
#include "game/data/ProfileError.h"
#include "game/data/ProfileFile.h"
#include "game/data/SkinSetting.h"
#include "game/data/UserData.h"

namespace Tarvo {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr const char* kKeychainName = "save";

// Belongs to the runtime and not to the component, so the profile and the failure records outlast
// a destroyed Game.
struct GameState {
    Engine::Ref<Game> instance;
    std::unique_ptr<UserData> user;
    bool autoStart = false;
    /// An unreadable save file is still in its place: saving would destroy it.
    bool fileNotKeptAside = false;
    // This only grows, while the flag below follows the latest attempt and is cleared by a save
    // that succeeds.
    int failedSaves = 0;
    bool lastSaveFailed = false;
};

GameState* State() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return &Engine::Runtime::Current().Extension<GameState>();
}

Game* LiveInstance() {
    GameState* state = State();
    return state ? state->instance.Get() : nullptr;
}

// Keeps the file from being replaced by the next save, then says why loading stopped. When it
// cannot be kept aside, no save may replace it.
ProfileError Unreadable(const std::filesystem::path& path, const std::string& cause) {
    try {
        const std::filesystem::path aside = ProfileFile::KeepAside(path);
        Engine::Log::Warning("Profile: unreadable save file kept aside as " + aside.string());
    } catch (const std::filesystem::filesystem_error& e) {
        // The state exists here: LoadUser gets this far only with a profile, and the profile lives
        // in the state.
        State()->fileNotKeptAside = true;
        Engine::Log::Error(std::string("Profile: unreadable save file could not be kept aside, ") +
                           "so nothing will be saved over it: " + e.code().message());
    }
    // Returned for the caller to throw. The file has been moved by now, so call this only when
    // loading really stops.
    return ProfileError("Profile: cannot read " + path.string() + ": " + cause);
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

UserData* Game::User() {
    GameState* state = State();
    return state ? state->user.get() : nullptr;
}

std::shared_ptr<GameData> Game::Data() {
    Game* game = LiveInstance();
    if (!game) return nullptr;
    // A load that finds nothing leaves the member null, so the next call tries again.
    if (!game->_data) game->_data = Engine::Resources::Load<GameData>("GameData");
    return game->_data;
}

void Game::LoadUser() {
    UserData* user = User();
    if (!user) {
        Engine::Log::Warning("Profile: LoadUser before the root component woke; nothing loaded");
        return;
    }
    const std::filesystem::path path = UserData::Path();
    std::optional<std::string> text;
    try {
        text = ProfileFile::Read(path);
    } catch (const std::filesystem::filesystem_error& e) {
        throw Unreadable(path, e.what());
    }
    if (!text || text->empty()) return;

    ProfileFile::Loaded loaded;
    try {
        loaded = ProfileFile::Parse(*text, *user);
    } catch (const CryptoSystem::Error& e) {
        // This must leave before Unreadable is called, which moves the file as a side effect: a
        // good save must not be set aside over a missing key.
        if (e.GetKind() == CryptoSystem::Error::Kind::Key) throw;  // our setting, not the file
        throw Unreadable(path, e.what());
    } catch (const ProfileError& e) {
        throw Unreadable(path, e.what());
    }
    // Applied whole or not at all: a failure half-way leaves the profile as it was.
    *user = std::move(loaded.profile);
    if (!loaded.corrected.empty())
        Engine::Log::Warning("Profile: values no game could have saved were corrected: " +
                             Joined(loaded.corrected));
}

void Game::SaveUser() {
    GameState* state = State();
    const UserData* user = User();
    // A profile exists only inside a state, so this test also covers the uses of the state below.
    if (!user) {
        Engine::Log::Warning("Profile: SaveUser before the root component woke; nothing saved");
        return;
    }
    const std::filesystem::path path = UserData::Path();
    try {
        // Thrown inside the try block, so that a refused save is counted as a failed one too.
        if (state->fileNotKeptAside)
            throw ProfileError("Profile: not saved: the unreadable " + path.string() +
                               " could not be kept aside and would be lost");
        // The whole text is enciphered before the file is touched, so a cipher error leaves the
        // earlier save as it was.
        const std::string stored = CryptoSystem::Encryption(Engine::Json::Write(*user));
        try {
            Engine::AtomicFile::Write(path, stored);
        } catch (const std::filesystem::filesystem_error& e) {
            // Keeps the error code but names the save file and the profile in the message.
            throw std::filesystem::filesystem_error("cannot save the profile", path, e.code());
        }
        KeychainWrapper::SetValue(stored, kKeychainName);  // refused everywhere we run
    } catch (...) {
        ++state->failedSaves;
        state->lastSaveFailed = true;
        // Passes on the original exception with its type, so callers can still tell a cipher error
        // from a file error.
        throw;
    }
    state->lastSaveFailed = false;
}

int Game::FailedSaves() {
    const GameState* state = State();
    return state ? state->failedSaves : 0;
}

bool Game::SavingFails() {
    const GameState* state = State();
    // The second flag reports trouble even before a save is tried: after a failed move at loading,
    // this is true while FailedSaves is still 0.
    return state && (state->lastSaveFailed || state->fileNotKeptAside);
}

void Game::ResetUser() {
    GameState* state = State();
    if (!state || !state->user) {
        Engine::Log::Warning("Profile: ResetUser before the root component woke; nothing reset");
        return;
    }
    // In place, so a profile pointer someone still holds stays valid.
    *state->user = UserData();
    // If this throws, the default profile is already current in memory and only the file is
    // behind.
    SaveUser();
}

void Game::AddSkin(int p_skinId) {
    // Both tests are needed, as the profile can outlive the root component. The last one keeps an
    // id from being added twice.
    if (!LiveInstance() || !User() || HasSkin(p_skinId)) return;
    User()->m_skins.push_back(p_skinId);
    // When this throws, the skin stays owned in memory, and a later save that succeeds will write
    // it.
    SaveUser();
}

void Game::AddSkin(const std::shared_ptr<const SkinSetting>& p_setting) {
    if (p_setting) AddSkin(p_setting->m_id);
}

// Without a profile no skin counts as owned.
bool Game::HasSkin(int p_skinId) {
    const UserData* user = User();
    return user && std::find(user->m_skins.begin(), user->m_skins.end(), p_skinId) != user->m_skins.end();
}

bool Game::AutoStart() {
    const GameState* state = State();
    return state && state->autoStart;
}

void Game::SetAutoStart(bool p_autoStart) {
    if (GameState* state = State()) state->autoStart = p_autoStart;
}

// Needs a current runtime, since the state is used without a null test. The check for an earlier
// root comes first, so a duplicate neither connects the services again nor replaces the loaded
// profile.
void Game::Awake() {
    GameState& state = *State();
    if (Game* live = state.instance.Get(); live && live != this) {
        // The first scene loaded again: the first root component stays the only one.
        Engine::Destroy(gameObject());
        return;
    }
    Engine::AttributionService::Connect(m_attributionKey);
    Engine::AnalyticsService::Initialize();
    Engine::SocialService::Initialize();
    // Must be set before Data is called below, which finds the component through it.
    state.instance = this;
    Engine::Application::SetTargetFrameRate(kFramesPerSecond);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Engine::ApplicationPause::Listen(*this, [this](bool paused) { OnApplicationPause(paused); });

    // LoadUser does nothing but warn when there is no profile, so the defaults have to exist
    // first.
    state.user = std::make_unique<UserData>();
    if (const int stale = Engine::AtomicFile::RemoveStale(UserData::Path()))
        Engine::Log::Info("Profile: removed " + std::to_string(stale) +
                          " temporary files of interrupted saves");
    // A throw here also skips the rest of Awake. The designer data is then loaded at the first
    // later call of Data.
    LoadUser();  // an unreadable file throws to the engine, which logs it; defaults stay

    const std::shared_ptr<GameData> data = Data();
    if (!data) {
        Engine::Log::Error("Game: there is no designer data asset \"GameData\"");
        return;
    }
    // A missing atlas is not an error here and counts as zero sprites.
    const size_t sprites = data->m_skinAtlas ? data->m_skinAtlas->Sprites().size() : 0;
    Engine::Log::Info("spriteCount\xEF\xBC\x9A   " + std::to_string(sprites));
}

// Uses the same key as the connection made in Awake, so the service is connected anew on each
// return to the game.
void Game::OnApplicationPause(bool p_paused) {
    // Only a resume matters; a pause does not even save.
    if (!p_paused) Engine::AttributionService::Connect(m_attributionKey);
}

}  // namespace Tarvo

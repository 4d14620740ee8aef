#include "game/data/Game.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/assets/JsonError.h"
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

struct GameState {
    Engine::Ref<Game> instance;
    std::unique_ptr<UserData> user;
    bool autoStart = false;
};

GameState* State() {
    if (!Engine::Runtime::HasCurrent()) return nullptr;
    return &Engine::Runtime::Current().Extension<GameState>();
}

Game* LiveInstance() {
    GameState* state = State();
    return state ? state->instance.Get() : nullptr;
}

// Keeps the file from being replaced by the next save, then says why loading stopped.
ProfileError Unreadable(const std::filesystem::path& path, const std::string& cause) {
    try {
        const std::filesystem::path aside = ProfileFile::KeepAside(path);
        Engine::Log::Warning("Profile: unreadable save file kept aside as " + aside.string());
    } catch (const std::filesystem::filesystem_error& e) {
        Engine::Log::Error(std::string("Profile: unreadable save file could not be kept aside: ") +
                           e.what());
    }
    return ProfileError("Profile: cannot read " + path.string() + ": " + cause);
}

}  // namespace

UserData* Game::User() {
    GameState* state = State();
    return state ? state->user.get() : nullptr;
}

std::shared_ptr<GameData> Game::Data() {
    Game* game = LiveInstance();
    if (!game) return nullptr;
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
    const std::optional<std::string> text = ProfileFile::Read(path);
    if (!text || text->empty()) return;

    try {
        // Applied whole or not at all: a failure half-way leaves the profile as it was.
        Engine::Json::Apply(CryptoSystem::Decryption(*text), *user);
    } catch (const CryptoSystem::Error& e) {
        if (e.GetKind() == CryptoSystem::Error::Kind::Key) throw;  // our setting, not the file
        throw Unreadable(path, e.what());
    } catch (const Engine::JsonError& e) {
        // The detail may quote the text; the field path is enough to find the fault.
        throw Unreadable(path, "not a profile record" +
                                   (e.Field().empty() ? std::string() : " at " + e.Field()));
    }
}

void Game::SaveUser() {
    const UserData* user = User();
    if (!user) {
        Engine::Log::Warning("Profile: SaveUser before the root component woke; nothing saved");
        return;
    }
    const std::string stored = CryptoSystem::Encryption(Engine::Json::Write(*user));
    ProfileFile::Write(UserData::Path(), stored);
    KeychainWrapper::SetValue(stored, kKeychainName);  // refused everywhere we run; not needed
}

void Game::ResetUser() {
    GameState* state = State();
    if (!state || !state->user) {
        Engine::Log::Warning("Profile: ResetUser before the root component woke; nothing reset");
        return;
    }
    // In place, so a profile pointer someone still holds stays valid.
    *state->user = UserData();
    SaveUser();
}

void Game::AddSkin(int p_skinId) {
    if (!LiveInstance() || !User() || HasSkin(p_skinId)) return;
    User()->m_skins.push_back(p_skinId);
    SaveUser();
}

void Game::AddSkin(const std::shared_ptr<const SkinSetting>& p_setting) {
    if (p_setting) AddSkin(p_setting->m_id);
}

bool Game::HasSkin(int p_skinId) {
    const UserData* user = User();
    return user && std::ranges::find(user->m_skins, p_skinId) != user->m_skins.end();
}

bool Game::AutoStart() {
    const GameState* state = State();
    return state && state->autoStart;
}

void Game::SetAutoStart(bool p_autoStart) {
    if (GameState* state = State()) state->autoStart = p_autoStart;
}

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
    state.instance = this;
    Engine::Application::SetTargetFrameRate(kFramesPerSecond);
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
    Engine::ApplicationPause::Listen(*this, [this](bool paused) { OnApplicationPause(paused); });

    state.user = std::make_unique<UserData>();
    LoadUser();  // an unreadable file throws to the engine, which logs it; defaults stay

    const std::shared_ptr<GameData> data = Data();
    if (!data) {
        Engine::Log::Error("Game: there is no designer data asset \"GameData\"");
        return;
    }
    const size_t sprites = data->m_skinAtlas ? data->m_skinAtlas->Sprites().size() : 0;
    Engine::Log::Info("spriteCount\xEF\xBC\x9A   " + std::to_string(sprites));
}

void Game::OnApplicationPause(bool p_paused) {
    // Only a resume matters; a pause does not even save.
    if (!p_paused) Engine::AttributionService::Connect(m_attributionKey);
}

}  // namespace Tarvo

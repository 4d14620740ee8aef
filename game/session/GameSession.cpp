#include "game/session/GameSession.h"

#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/DialogOverlay.h"
#include "engine/ui/Font.h"
#include "game/audio/AudioDB.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageSettings.h"
#include "game/scenes/GameComponents.h"
#include "game/ui/LoadScene.h"
#include "game/ui/SceneSystem.h"

namespace Tarvo {

namespace {
// The game's look for the engine's dialog card: its dark panels and accent buttons.
Engine::DialogOverlay::Style DialogStyle() {
    Engine::DialogOverlay::Style style;
    style.panel = Engine::Resources::Load<Engine::Sprite>("Sprites/RoundedRect");
    style.titleFont = Engine::Resources::Load<Engine::Font>("Fonts/Display");
    style.card = {0.09f, 0.1f, 0.17f, 1};
    style.title = Engine::Color::White();
    style.message = {1, 1, 1, 0.8f};
    style.yes = {0.13f, 0.36f, 0.8f, 1};  // the end panels' accent
    style.yesInk = Engine::Color::White();
    style.no = {0.18f, 0.19f, 0.23f, 1};
    style.noInk = Engine::Color::White();
    style.focus = {1, 1, 1, 0.9f};
    return style;
}


constexpr const char* kLanguages = "Languages";

void UseSound(GameSession::Sound p_sound, const std::string& p_file) {
    switch (p_sound) {
        case GameSession::Sound::FrameClockMix: break;
        case GameSession::Sound::Device: Engine::AudioEngine::UsePlaybackDevice(); break;
        case GameSession::Sound::File: Engine::AudioEngine::WriteMixTo(p_file); break;
        case GameSession::Sound::None: Engine::AudioEngine::UseNoOutput(); break;
    }
}

// The start scene must lead somewhere that exists, through the scene system.
void CheckStartScene(const std::string& p_startScene) {
    const std::string startFile = fmt::format("Scenes/{}.scene", p_startScene);
    if (!SceneSystem::Instance())
        throw Engine::AssetError(startFile, "has no SceneSystem to change scenes through");
    const std::vector<LoadScene*> loaders =
        Engine::Runtime::Current().FindObjectsOfType<LoadScene>();
    if (loaders.empty()) throw Engine::AssetError(startFile, "leads to no scene (no LoadScene)");
    for (const LoadScene* loader : loaders)
        if (!Engine::SceneManager::HasScene(loader->m_sceneName))
            throw Engine::AssetError(startFile, loader->gameObject().Name(), "LoadScene.m_sceneName",
                                     fmt::format("names no scene file ('{}')", loader->m_sceneName));
}

}  // namespace

GameSession::GameSession() : GameSession(Settings{}) {}

GameSession::GameSession(const Settings& p_settings)
    : _settings(p_settings), _runtime(std::make_unique<Engine::Runtime>()) {
    if (!_settings.assets.empty()) Engine::Resources::SetRoot(_settings.assets);
    if (_settings.screen) Engine::Screen::SetSize(_settings.screen->first, _settings.screen->second);
    if (!_settings.dataDir.empty()) Engine::Application::SetPersistentDataPath(_settings.dataDir);
    if (!_settings.language.empty()) Engine::Application::SetSystemLanguage(_settings.language);
    _physics = std::make_unique<Engine::PhysicsWorld>(*_runtime);
    ConfigurePhysics(*_physics);
    RegisterEverything();
}

GameSession::~GameSession() = default;

void GameSession::Load() {
    try {
        _dataLock = std::make_unique<Engine::FolderLock>(Engine::Application::PersistentDataPath());
    } catch (const std::filesystem::filesystem_error& e) {
        // A folder the game cannot use fails each save, which the player is shown; play goes on.
        Engine::Log::Warning(fmt::format("The data folder cannot be locked: {}", e.what()));
    }
    UseSound(_settings.sound, _settings.soundFile);
    const std::filesystem::path root = Engine::Resources::Root();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        const char* named = std::getenv("TARVO_ASSETS");
        throw std::runtime_error(fmt::format(
            "the asset folder {} is missing ({})",
            std::filesystem::absolute(root, error).lexically_normal().string(),
            named && *named ? "TARVO_ASSETS names it"
                            : "none was found beside the executable either; TARVO_ASSETS may "
                              "name the game's assets folder"));
    }
    // No platform here has a native dialog: the engine draws one in the game window, in the
    // game's own look.
    Engine::DialogOverlay::Install(DialogStyle());
    Engine::SceneFile::RegisterScenes("Scenes");
    const std::string startScene = GameData::LoadForPlay()->m_startScene;
    if (!Engine::SceneManager::HasScene(startScene))
        throw Engine::AssetError("GameData.json", {}, "m_startScene",
                                 fmt::format("names no scene file ('{}')", startScene));
    // The sound catalogues and their clips, checked, so that a broken one stops the run here;
    // a clip decodes at its first play.
    AudioDB::Catalogues();
    // The settings asset of the game's texts is designer data like the rest; the language files
    // it names are read at the first look-up, and a damaged one shows keys instead of texts.
    if (!Engine::Resources::Load<LanguageSettings>(kLanguages))
        throw Engine::AssetError(fmt::format("{}.json", kLanguages),
                                 "is missing or declares no LanguageSettings");
    LanguageManager::GetLanguageSettings();
    Engine::SceneManager::LoadScene(startScene);
    CheckStartScene(startScene);
}

bool GameSession::Step(std::optional<float> p_seconds) {
    assert(_host && "a session steps only on a host");
    return _host->RunFrame(p_seconds);
}

bool GameSession::StepToGameScene(int p_maxFrames) {
    for (int frame = 0; frame < p_maxFrames && !GameController::Instance(); ++frame)
        if (!Step()) break;
    return GameController::Instance() != nullptr;
}

bool GameSession::SavesKept() const {
    const int failed = Game::FailedSaves();
    if (failed == 0) return true;
    Engine::Log::Error(
        fmt::format("{} profile saves failed; this run's progress is not kept", failed));
    return false;
}

}  // namespace Tarvo

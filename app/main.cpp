#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "InputScriptPlayer.h"
#include "LaunchOptions.h"
#include "LevelsRun.h"
#include "ReplayRun.h"
#include "SimulatedPhone.h"
#include "WindowReplay.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlEventInjector.h"
#include "engine/backend/sdl/SdlVideoPreload.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/DialogOverlay.h"
#include "engine/platform/Application.h"
#include "engine/platform/PointerInput.h"
#include "engine/platform/Screen.h"
#include "game/audio/AudioDB.h"
#include "game/data/Game.h"
#include "game/data/GameData.h"
#include "game/gameplay/GameController.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageSettings.h"
#include "game/scenes/GameComponents.h"
#include "game/simulation/Bot.h"
#include "game/simulation/EndScreenPlayer.h"
#include "game/simulation/LevelRunner.h"
#include "game/ui/GamePause.h"
#include "game/ui/LoadScene.h"
#include "game/ui/SceneSystem.h"

namespace {

// The signal that asked the run to stop; 0 while none has.
std::atomic<int> g_interrupted = 0;

void OnInterrupt(int signal) {
    g_interrupted = signal;
}

constexpr const char* kLanguages = "Languages";

void LogSummary(int64_t frames, double wallMs, const Engine::Runtime& runtime) {
    Engine::Log::Info(
        fmt::format("Ran {} frames ({:.2f} s of game time) in {:.1f} ms; scene '{}', {} objects",
                    frames, Engine::Time::Clock(), wallMs,
                    Engine::SceneManager::ActiveScene().Name(), runtime.Objects().size()));
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Everything the game cannot start without, then the start scene that the designer data names;
// throws naming the file that is missing or broken, so that no run goes on with an empty scene.
// The game scene itself is built when the start scene leads on to it, and a broken one stops
// the run then.
void LoadGame() {
    const std::filesystem::path root = Engine::Resources::Root();
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
        throw std::runtime_error(fmt::format(
            "the asset folder {} is missing (TARVO_ASSETS names another)", root.string()));
    Engine::SceneFile::RegisterScenes("Scenes");
    const std::string startScene = Tarvo::GameData::LoadForPlay()->m_startScene;
    if (!Engine::SceneManager::HasScene(startScene))
        throw Engine::AssetError("GameData.json", {}, "m_startScene",
                                 fmt::format("names no scene file ('{}')", startScene));
    // The sound catalogues and their clips, checked, so that a broken one stops the run here;
    // a clip decodes at its first play.
    Tarvo::AudioDB::Catalogues();
    // The settings asset of the game's texts is designer data like the rest; the language files
    // it names are read at the first look-up, and a damaged one shows keys instead of texts.
    if (!Engine::Resources::Load<Tarvo::LanguageSettings>(kLanguages))
        throw Engine::AssetError(fmt::format("{}.json", kLanguages),
                                 "is missing or declares no LanguageSettings");
    Tarvo::LanguageManager::GetLanguageSettings();
    Engine::SceneManager::LoadScene(startScene);
    const std::string startFile = fmt::format("Scenes/{}.scene", startScene);
    if (!Tarvo::SceneSystem::Instance())
        throw Engine::AssetError(startFile, "has no SceneSystem to change scenes through");
    const std::vector<Tarvo::LoadScene*> loaders =
        Engine::Runtime::Current().FindObjectsOfType<Tarvo::LoadScene>();
    if (loaders.empty()) throw Engine::AssetError(startFile, "leads to no scene (no LoadScene)");
    for (const Tarvo::LoadScene* loader : loaders)
        if (!Engine::SceneManager::HasScene(loader->m_sceneName))
            throw Engine::AssetError(startFile, loader->gameObject().Name(),
                                     "LoadScene.m_sceneName",
                                     fmt::format("names no scene file ('{}')", loader->m_sceneName));
}

// A simulated notch that covers the whole screen leaves the layout nothing to fit into.
bool SafeAreaLeftSome() {
    const Engine::Rect area = Engine::Screen::SafeArea();
    if (area.width > 0 && area.height > 0) return true;
    Engine::Log::Error(fmt::format("--safe-area leaves nothing of the {}x{} pixel screen",
                                   Engine::Screen::Width(), Engine::Screen::Height()));
    return false;
}

int RunHeadless(Engine::Runtime& runtime, const LaunchOptions& options, uint64_t seed,
                const std::optional<Tarvo::Replay>& replay) {
    Engine::HeadlessBackend backend(runtime, options.dt);
    Engine::Screen::SetSafeAreaInsets(options.safeAreaInsets);
    if (!SafeAreaLeftSome()) return 1;
    Engine::Log::Info(fmt::format("Headless run, frame time {:.4f} s", options.dt));
    auto wallStart = std::chrono::steady_clock::now();
    if (replay || options.levels > 0) {
        const int exitCode = replay ? RunReplay(backend, *replay, options, g_interrupted)
                                    : RunLevels(backend, options, seed, g_interrupted);
        LogSummary(Engine::Time::FrameCount(), MillisecondsSince(wallStart), runtime);
        return exitCode;
    }
    int64_t frames = 0;
    while (!g_interrupted && !Engine::Application::QuitRequested() &&
           (options.frames == 0 || frames < options.frames)) {
        backend.RunFrames(1);
        if (++frames == 1) Engine::Log::Info("First frame run");
    }
    LogSummary(frames, MillisecondsSince(wallStart), runtime);
    return 0;
}

int RunWindowed(Engine::Runtime& runtime, const LaunchOptions& options, uint64_t seed,
                const std::optional<Tarvo::Replay>& replay, std::optional<InputScript> input,
                Engine::SdlVideoPreload* preload) {
    Engine::SdlBackend::Settings settings;
    settings.window.preload = preload;
    settings.window.title = "Tarvo";
    settings.window.icon = Engine::Resources::Root() / "Icons/tarvo_128.png";
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.safeAreaInsets = options.safeAreaInsets;
    settings.rememberWindow = !options.windowSizeGiven && !replay;
    if (replay && !options.windowSizeGiven) {
        // Half the recorded screen: its touches then land on the same canvas points exactly.
        settings.window.width = replay->start.screenWidth / 2;
        settings.window.height = replay->start.screenHeight / 2;
    }
    settings.frames = options.frames;
    settings.screenshotPath = options.screenshotPath;
    settings.screenshotFrame = options.screenshotFrame;
    if (options.fixedStep) settings.fixedStep = options.dt;
    std::unique_ptr<Engine::SdlBackend> backend;
    try {
        backend = std::make_unique<Engine::SdlBackend>(runtime, settings);
    } catch (const std::exception& e) {
        Engine::Log::Error(
            fmt::format("Cannot open the game window: {} (--headless runs without one)", e.what()));
        return 1;
    }
    if (!SafeAreaLeftSome()) return 1;
    auto wallStart = std::chrono::steady_clock::now();
    if (replay) {
        const int exitCode = RunReplay(*backend, *replay, options, g_interrupted);
        LogSummary(backend->FramesRun(), MillisecondsSince(wallStart), runtime);
        return exitCode;
    }
    // A bot plays along with the mouse: it starts each level as it comes and taps its way
    // through the end-of-level screen. Along with a script it only plays, once a level has
    // started, and the script taps the screens. Its finger is a touch screen's, through SDL.
    std::unique_ptr<Tarvo::Bot> bot;
    if (!options.bot.empty()) bot = MakeBot(options, seed);
    Tarvo::EndScreenPlayer endScreen;
    Engine::SdlEventInjector botFinger(backend->Window());
    std::optional<InputScriptPlayer> script;
    if (input) script.emplace(std::move(*input), *backend);
    Engine::Ref<Tarvo::GameController> level;
    WindowReplay record(seed);
    while (!g_interrupted && !Engine::Application::QuitRequested()) {
        if (script) {
            script->BeforeFrame();
            if (script->Failed()) return 1;
        }
        if (bot) {
            if (Tarvo::GameController* current = Tarvo::GameController::Instance();
                current && current != level.Get()) {
                level = current;
                bot->BeginAttempt();
            }
            // Nobody plays through a pause: the tap that resumes is the player's.
            if (Tarvo::GamePause::IsPaused()) {
                botFinger.LiftFingers();
            } else if (!script) {
                bot->Act();
                endScreen.Act(*bot);
            } else if (script->BotPlays() && Tarvo::GameController::IsGameStarted()) {
                bot->Act();
            } else {
                botFinger.LiftFingers();
            }
            for (const Engine::PointerEvent& event : Engine::PointerInput::TakeAll())
                botFinger.Touch(event);
        }
        const int64_t framesBefore = backend->FramesRun();
        const bool goOn = backend->RunFrame();
        if (backend->FramesRun() > framesBefore) record.AfterFrame();
        if (!goOn) break;
    }
    LogSummary(backend->FramesRun(), MillisecondsSince(wallStart), runtime);
    if (const int failed = backend->FailedScreenshots()) {
        Engine::Log::Error(
            fmt::format("{} screenshots of the input script failed", failed));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = ParseLaunchOptions(argc, argv, options)) return *exitCode;

    // A progress line rewritten on a terminal is all a --levels run shows besides warnings.
    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>(
        options.verbose               ? Engine::LogLevel::Debug
        : ProgressOnTerminal(options) ? Engine::LogLevel::Warning
                                      : Engine::LogLevel::Info));
    // A damaged script stops the run before anything of it happens.
    std::optional<InputScript> input;
    if (!options.inputScript.empty()) {
        try {
            input = ReadInputScript(options.inputScript);
        } catch (const InputScriptError& e) {
            Engine::Log::Error(e.what());
            return 2;
        }
    }
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // The window's driver loads while the game starts and loads its scene.
    std::unique_ptr<Engine::SdlVideoPreload> preload;
    if (!options.headless) preload = std::make_unique<Engine::SdlVideoPreload>();

    std::optional<Tarvo::Replay> replay;
    try {
        replay = ReadReplay(options);
    } catch (const Tarvo::ReplayError& e) {
        Engine::Log::Error(e.what());
        return 1;
    }
    // A replay saves its profiles aside, so that playing one never touches the player's.
    std::optional<ScratchFolder> scratch;
    if (replay && options.dataDir.empty()) options.dataDir = scratch.emplace().Path();
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::InitState(seed);

    Engine::Runtime runtime;
    if (replay && options.headless) UseReplayScreen(*replay);
    if (!options.dataDir.empty()) Engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.language.empty()) Engine::Application::SetSystemLanguage(options.language);
    Engine::PhysicsWorld physics(runtime);
    Tarvo::ConfigurePhysics(physics);
    Tarvo::RegisterEverything();
    std::unique_ptr<SimulatedPhone> phone;
    if (options.platform == "android-sim") phone = std::make_unique<SimulatedPhone>(options);
    // No platform here has a native dialog: the engine draws one in the game window.
    Engine::DialogOverlay::Install();
    Engine::Log::Info(fmt::format("Seed {}, data folder {}, language {}", seed,
                                  Engine::Application::PersistentDataPath(),
                                  Engine::Application::SystemLanguage()));
    try {
        // Before the first clip is loaded: clips and sources belong to the output's device.
        if (!options.headless)
            Engine::AudioEngine::UsePlaybackDevice();
        else if (!options.audioOut.empty())
            Engine::AudioEngine::WriteMixTo(options.audioOut);
        else
            Engine::AudioEngine::UseNoOutput();
        LoadGame();
        if (replay && !PrepareReplay(*replay)) return 1;
        const int exitCode = options.headless ? RunHeadless(runtime, options, seed, replay)
                                              : RunWindowed(runtime, options, seed, replay,
                                                            std::move(input), preload.get());
        Engine::AudioEngine::FinishMix();
        if (exitCode != 0) return exitCode;
        if (const int failed = Tarvo::Game::FailedSaves()) {
            Engine::Log::Error(
                fmt::format("{} profile saves failed; this run's progress is not kept", failed));
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        // A designer file that cannot be loaded: say which and stop, rather than abort.
        Engine::Log::Error(fmt::format("Stopped: {}", e.what()));
        return 1;
    }
}

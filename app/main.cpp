/*
 * Turns the command line into one run of the game and its exit status. Start-up settles the
 * options, input script, replay and seed before the session is built from them, then loads the
 * session and hands it to a headless or a windowed runner. Each runner makes the host, attaches it
 * to the session, checks the safe area and steps frames until a limit, a quit or a signal. The
 * signal handler and the runners share one atomic flag, so a stop takes effect between frames.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "InputScriptPlayer.h"
#include "LaunchOptions.h"
#include "LevelsRun.h"
#include "ReplayRun.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlEventInjector.h"
#include "engine/backend/sdl/SdlMessageBox.h"
#include "engine/backend/sdl/SdlVideoPreload.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/assets/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/ReducedMotion.h"
#include "engine/platform/Screen.h"
#include "game/bots/Bot.h"
#include "game/bots/WindowBot.h"
#include "game/phone/SimulatedPhone.h"
#include "game/replay/ReplayStart.h"
#include "game/replay/ScratchFolder.h"
#include "game/replay/WindowReplay.h"
#include "game/session/GameSession.h"

namespace {

// The signal that asked the run to stop; 0 while none has.
std::atomic<int> g_interrupted = 0;

// Only stores the number, as little else is allowed inside a signal handler. The frame loops test
// it before each step, so a frame under way is finished first.
void OnInterrupt(int signal) {
    g_interrupted = signal;
}

// The caller passes the frame count because its source differs: the plain headless loop counts its
// own steps, while the other runs read a counter kept by the engine or the window.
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

Tarvo::SimulatedPublisher::Answer AnswerOf(const std::string& option) {
    using Answer = Tarvo::SimulatedPublisher::Answer;
    // Everything but "no" and "random" means Yes, an empty option included.
    return option == "no" ? Answer::No : option == "random" ? Answer::Random : Answer::Yes;
}

Tarvo::SimulatedPublisher::Settings PublisherOf(const LaunchOptions& options) {
    Tarvo::SimulatedPublisher::Settings settings;
    settings.inters = AnswerOf(options.simInters);
    settings.video = AnswerOf(options.simVideo);
    settings.rate = AnswerOf(options.simRate);
    return settings;
}

// A simulated notch that covers the whole screen leaves the layout nothing to fit into.
bool SafeAreaLeftSome() {
    // Holds for the insets of this run only once they are applied, so the runners call this after
    // setting them or after opening the window. Both sides must be positive: an area 300 wide and
    // 0 high fails.
    const Engine::Rect area = Engine::Screen::SafeArea();
    if (area.width > 0 && area.height > 0) return true;
    Engine::Log::Error(fmt::format("--safe-area leaves nothing of the {}x{} pixel screen",
                                   Engine::Screen::Width(), Engine::Screen::Height()));
    return false;
}

int RunHeadless(Tarvo::GameSession& session, const LaunchOptions& options, uint64_t seed,
                const std::optional<Tarvo::Replay>& replay) {
    Engine::HeadlessBackend backend(session.Runtime(), options.dt);
    session.SetHost(backend);
    Engine::Screen::SetSafeAreaInsets(options.safeAreaInsets);
    if (!SafeAreaLeftSome()) return 1;
    Engine::Log::Info(fmt::format("Headless run, frame time {:.4f} s", options.dt));
    auto wallStart = std::chrono::steady_clock::now();
    // A replay wins over a levels count; RunReplay gets the options too and reads that count as
    // the number of attempts to check.
    if (replay || options.levels > 0) {
        const int exitCode =
            replay ? RunReplay(session, *replay, Tarvo::ReplayPlayer::Screen::Recorded, options,
                               g_interrupted)
                   : RunLevels(session, options, seed, g_interrupted);
        // The steps were taken inside RunReplay or RunLevels, so the engine's own frame counter is
        // reported here.
        LogSummary(Engine::Time::FrameCount(), MillisecondsSince(wallStart), session.Runtime());
        return exitCode;
    }
    int64_t frames = 0;
    // A limit of 0 means no limit. With 2, the loop runs at counts 0 and 1 and stops at 2. A
    // signal here just ends the loop with status 0, whereas an interrupted replay returns 128 plus
    // the signal, such as 130 for SIGINT (2).
    while (!g_interrupted && !Engine::Application::QuitRequested() &&
           (options.frames == 0 || frames < options.frames)) {
        session.Step();
        // The start-up benchmark looks for "First frame" on standard error to take its time, so
        // that wording has to stay.
        if (++frames == 1) Engine::Log::Info("First frame run");
    }
    LogSummary(frames, MillisecondsSince(wallStart), session.Runtime());
    return 0;
}

int RunWindowed(Tarvo::GameSession& session, const LaunchOptions& options, uint64_t seed,
                const std::optional<Tarvo::Replay>& replay, std::optional<InputScript> input,
                Engine::SdlVideoPreload* preload) {
    Engine::SdlBackend::Settings settings;
    settings.window.preload = preload;
    settings.window.title = "Tarvo";
    settings.window.icon = Engine::Resources::Root() / "Icons/tarvo_128.png";
    settings.window.width = options.windowWidth;
    settings.window.height = options.windowHeight;
    settings.window.safeAreaInsets = options.safeAreaInsets;
    // The remembered window is kept out of runs whose size comes from the command line or from a
    // replay.
    settings.rememberWindow = !options.windowSizeGiven && !replay;
    if (replay && !options.windowSizeGiven) {
        // Half the recorded screen: its touches then land on the same canvas points exactly.
        settings.window.width = replay->start.screenWidth / 2;
        // A recorded 1080x1920 screen gives a 540x960 window. The scale is then 2, and multiplying
        // or dividing a float by a power of two does not round it.
        settings.window.height = replay->start.screenHeight / 2;
    }
    // The limit goes to the backend because the window loop below has no count of its own; it ends
    // when Step returns false.
    settings.frames = options.frames;
    settings.screenshotPath = options.screenshotPath;
    settings.screenshotFrame = options.screenshotFrame;
    settings.framesFolder = options.framesDir;
    if (options.fixedStep) settings.fixedStep = options.dt;
    // Declared outside the try block so that the window outlives it, while a failure to open is
    // still caught and reported.
    std::unique_ptr<Engine::SdlBackend> backend;
    try {
        backend = std::make_unique<Engine::SdlBackend>(session.Runtime(), settings);
    } catch (const std::exception& e) {
        Engine::Log::Error(
            fmt::format("Cannot open the game window: {} (--headless runs without one)", e.what()));
        return 1;
    }
    session.SetHost(*backend);
    if (!SafeAreaLeftSome()) return 1;
    auto wallStart = std::chrono::steady_clock::now();
    // Returns before any bot, script or recorder is made, so none of them adds input to a replay.
    if (replay) {
        const int exitCode = RunReplay(session, *replay, Tarvo::ReplayPlayer::Screen::Window,
                                       options, g_interrupted);
        LogSummary(backend->FramesRun(), MillisecondsSince(wallStart), session.Runtime());
        return exitCode;
    }
    // A bot plays along with the mouse: it starts each level as it comes and taps its way
    // through the end-of-level screen. Along with a script it only plays, once a level has
    // started, and the script taps the screens. Its finger is a touch screen's, through SDL.
    std::unique_ptr<Tarvo::Bot> bot;
    std::optional<Tarvo::WindowBot> windowBot;
    Engine::SdlEventInjector botFinger(backend->Window());
    if (!options.bot.empty()) {
        // The bot gets the run's seed, so a given --seed fixes its choices along with the engine's
        // random numbers.
        bot = Tarvo::MakeBot(BotOf(options), seed);
        if (options.botKeys)
            bot->PlayByKeys([&](Engine::KeyCode key, bool pressed) {
                // Any key other than Left is sent as Right, so a bot that pressed a third key
                // would need a case here.
                botFinger.KeyChange(key == Engine::KeyCode::Left ? "Left" : "Right", pressed);
            });
        // Both callbacks hold botFinger by reference, so it must stay alive for as long as the bot
        // can be asked to play.
        windowBot.emplace(*bot, Tarvo::WindowBot::Finger{
                                    [&](const Engine::PointerEvent& e) { botFinger.Touch(e); },
                                    [&] { botFinger.LiftFingers(); }});
    }
    std::optional<InputScriptPlayer> script;
    // The script is moved out, which leaves `input` engaged but emptied; from here on, test
    // `script` instead.
    if (input) script.emplace(std::move(*input), *backend);
    Tarvo::WindowReplay record(seed);
    while (!g_interrupted && !Engine::Application::QuitRequested()) {
        if (script) {
            // The script goes before the bot, whose role for this frame is read from BotPlays just
            // after. A failed script ends the run at once with 1, before the frame is stepped and
            // without a summary.
            script->BeforeFrame();
            if (script->Failed()) return 1;
        }
        if (windowBot)
            windowBot->BeforeFrame(!script             ? Tarvo::WindowBot::Role::Everything
                                   : script->BotPlays() ? Tarvo::WindowBot::Role::RingOnly
                                                        : Tarvo::WindowBot::Role::Nothing);
        // A step does not have to run a frame, so the counts are compared: 41 to 42 is recorded,
        // 42 to 42 is not. The recorder is called before the break, so a frame run by the last
        // step is still taken in.
        const int64_t framesBefore = backend->FramesRun();
        const bool goOn = session.Step();
        if (backend->FramesRun() > framesBefore) record.AfterFrame();
        if (!goOn) break;
    }
    LogSummary(backend->FramesRun(), MillisecondsSince(wallStart), session.Runtime());
    // Checked after the loop, so a failed save does not cut the run short but still turns its
    // status into 1.
    if (const int failed = backend->FailedScreenshots()) {
        Engine::Log::Error(fmt::format("{} screenshots could not be saved", failed));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that a signal at any moment ends the run the way the run modes report.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    LaunchOptions options;
    // A value means stop now with that status; an empty result means carry on with the options
    // filled in.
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
    // The window's driver loads while the game starts and loads its scene.
    std::unique_ptr<Engine::SdlVideoPreload> preload;
    // Stays null in a headless run. It is declared outside the try block below because the handler
    // for a locked folder needs it as well.
    if (!options.headless) preload = std::make_unique<Engine::SdlVideoPreload>();

    std::optional<Tarvo::Replay> replay;
    try {
        // Has to come before the seed, the frame time and the game settings are read, since it
        // writes the recorded values into the options.
        replay = ReadReplay(options);
    } catch (const Tarvo::ReplayError& e) {
        Engine::Log::Error(e.what());
        return 1;
    }
    // A replay saves its profiles aside, so that playing one never touches the player's.
    std::optional<Tarvo::ScratchFolder> scratch;
    // A folder given on the command line is kept even for a replay. The scratch object is declared
    // before the session and so is destroyed after it.
    if (replay && options.dataDir.empty()) options.dataDir = scratch.emplace().Path();
    // Without a given or recorded seed, the clock's tick count serves. It is logged below, so the
    // same run can be asked for again with --seed.
    uint64_t seed = options.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Engine::Random::InitState(seed);

    Tarvo::GameSession::Settings game;
    // Only a headless replay takes the recorded screen size here; a windowed one gets its size
    // when the window is set up.
    if (replay && options.headless)
        game.screen = {replay->start.screenWidth, replay->start.screenHeight};
    game.dataDir = options.dataDir;
    game.language = options.language;
    // A window plays to the device even when an audio file is named; the file counts only in a
    // headless run, which is silent without one.
    game.sound = !options.headless          ? Tarvo::GameSession::Sound::Device
                 : !options.audioOut.empty() ? Tarvo::GameSession::Sound::File
                                             : Tarvo::GameSession::Sound::None;
    game.soundFile = options.audioOut;
    Tarvo::GameSession session(game);
    if (!options.reducedMotion.empty())
        Engine::ReducedMotion::SetChoiceForRun(Engine::ReducedMotion::Named(options.reducedMotion));
    std::optional<Tarvo::SimulatedPhone> phone;
    // Made after the session and before Load, so the phone is already there when the first scene
    // starts.
    if (options.platform == "android-sim") phone.emplace(PublisherOf(options));
    Engine::Log::Info(fmt::format("Seed {}, data folder {}, language {}", seed,
                                  Engine::Application::PersistentDataPath(),
                                  Engine::Application::SystemLanguage()));
    try {
        session.Load();
        Engine::Log::Info(fmt::format("Reduced motion {} (the choice: {})",
                                      Engine::ReducedMotion::Active() ? "on" : "off",
                                      Engine::ReducedMotion::Name(Engine::ReducedMotion::Choice())));
        // Comes after Load and before a host is attached; a replay that cannot be prepared stops
        // the run before its first frame.
        if (replay && !Tarvo::PrepareReplay(*replay)) return 1;
        const int exitCode = options.headless ? RunHeadless(session, options, seed, replay)
                                              : RunWindowed(session, options, seed, replay,
                                                            std::move(input), preload.get());
        // Reached for failed runs too, so the mix is finished whatever the status, except when an
        // exception or a failed PrepareReplay leaves earlier.
        Engine::AudioEngine::FinishMix();
        if (exitCode != 0) return exitCode;
        // A run that went well still ends with 1 if its saves were not kept; a nonzero status from
        // the runner is passed on unchanged above.
        return session.SavesKept() ? 0 : 1;
    } catch (const Engine::FolderLockedError& e) {
        // Two copies on one folder would save over each other's progress: this one leaves it.
        const std::string message = fmt::format(
            "Tarvo is already running with the data folder {}; this copy stops without "
            "touching it",
            e.Folder().string());
        Engine::Log::Error(message);
        // Only a windowed run has a preload, so a headless one just logs. The wait lets the
        // background loading end before the error box uses the video driver.
        if (preload) {
            preload->Wait();
            Engine::ShowErrorBox("Tarvo is already running", message);
        }
        return 1;
    } catch (const std::exception& e) {
        // A designer file that cannot be loaded: say which and stop, rather than abort.
        Engine::Log::Error(fmt::format("Stopped: {}", e.what()));
        return 1;
    }
}

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class FolderLock;
class FrameHost;
class PhysicsWorld;
class Runtime;
}  // namespace Engine

namespace Tarvo {

/// The game put together once, for whichever host runs its frames: the engine's runtime, its
/// trigger contacts, every registration, the scenes, the start-up checks and the start scene.
/// A host that owns the loop (a window, a headless run, a page called back once a frame)
/// hands itself to `SetHost` and calls `Step` once a frame, so a frame is the same frame on
/// every host. One session at a time: it is the current runtime while it lives.
class GameSession {
public:
    /// Where the mix goes; chosen before the first clip loads, since clips belong to its device.
    enum class Sound {
        FrameClockMix,  // the engine's own: mixed at the frame clock, heard by nobody
        Device,         // the machine's output
        File,           // the frame-clock mix written to `soundFile` as WAV
        None,           // nothing mixed or decoded
    };

    struct Settings {
        /// The designer data; empty: where the executable finds it.
        std::filesystem::path assets;
        /// Folder of the profile and preferences; empty: the platform's own.
        std::string dataDir;
        /// Device language, a locale or a language name; empty: the locale's.
        std::string language;
        /// The screen in pixels, for hosts without a window; none: the host's or the default.
        std::optional<std::pair<int, int>> screen;
        Sound sound = Sound::FrameClockMix;
        std::string soundFile;
    };

    GameSession();
    explicit GameSession(const Settings& p_settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// Takes the data folder, so that no other copy of the game writes there while this one
    /// runs (`Engine::FolderLockedError` when another holds it, before any file of it is read
    /// or written; a folder that cannot be made or locked is warned of, and its saves fail as
    /// they come); then opens the sound, installs the in-game dialogs, checks everything the
    /// game cannot start without and loads the start scene that the designer data names;
    /// throws naming the file that is missing or broken, so no run goes on with an empty
    /// scene. Whatever must sit under the game (a simulated phone) is made before. The game
    /// scene is built when the start scene leads on to it, and a broken one stops the run then.
    void Load();

    /// The host whose frames `Step` runs; not owned, outlives its use here.
    void SetHost(Engine::FrameHost& p_host) { _host = &p_host; }
    /// Runs one frame on the host, of `p_seconds` of game time or of the host's own time.
    /// False once the host says the run is to end.
    bool Step(std::optional<float> p_seconds = std::nullopt);
    /// Steps until the start scene has led on to the game scene, `p_maxFrames` at most; true
    /// once it has.
    bool StepToGameScene(int p_maxFrames = 600);

    /// False, with an error line, when a profile save failed during the session: the run's
    /// progress is not kept and the run must not exit as a success.
    bool SavesKept() const;

    Engine::Runtime& Runtime() { return *_runtime; }
    Engine::PhysicsWorld& Physics() { return *_physics; }

private:
    Settings _settings;
    // Held until the runtime, whose teardown may still save, has gone.
    std::unique_ptr<Engine::FolderLock> _dataLock;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::PhysicsWorld> _physics;  // goes before the runtime, as it must
    Engine::FrameHost* _host = nullptr;
};

}  // namespace Tarvo

#pragma once

#include <string>

namespace Engine {

/// Facts about the device and the process that the game asks for: the platform it runs as,
/// the device language, the persistent data folder, the requested frame rate. Kept by the current
/// runtime: set them once it exists.
class Application {
public:
    enum class Platform { Desktop, Android };

    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    /// Whether the platform is Android: the phone's services (publisher SDK, vibrator) exist.
    static bool OnAndroid();

    /// Device language as the locale gives it, region included ("en", "fr_CA", "zh_TW"), or
    /// the override.
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string language);

    /// Folder for the profile and preferences: an override, else $TARVO_DATA_DIR, else
    /// $XDG_DATA_HOME/tarvo, else ~/.local/share/tarvo. Not created here.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    /// Posts a message from the platform side to the scene object named `objectName`: its
    /// components' `method` runs with `argument` on the main thread at the platform-messages
    /// step of the next frame (see `MessageQueue`). Safe from any thread.
    static void SendMessage(std::string objectName, std::string method, std::string argument);

    /// Asks the running program to stop after this frame, as a phone's activity finishing does.
    static void Quit();
    static bool QuitRequested();

    /// Frames per second the backend should aim for; -1 for the platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace Engine

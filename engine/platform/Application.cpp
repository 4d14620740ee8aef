/*
 * Holds the platform, language, data folder, frame rate and quit request in one record attached to
 * the current runtime; setters write it and getters read it back. While their override is empty,
 * the language and data folder are worked out from environment variables again on each call.
 * Messages bypass the record and go to the runtime's queue. Quitting only raises a flag; nothing
 * here stops the program.
 */
#include "engine/platform/Application.h"

#include <cstdlib>
#include <string_view>
#include <utility>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// One per engine, so each test's engine starts from the defaults.
struct State {
    Application::Platform platform = Application::Platform::Desktop;
    std::string language;
    std::string dataPath;
    int targetFrameRate = -1;
    bool quit = false;
};

State& TheState() {
    return Runtime::Current().Extension<State>();
}

// Unset and empty variables both give an empty string, so callers need one test before trying the
// next source.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "zh_TW.UTF-8" → "zh_TW": the region stays, since it can change the language (Chinese
// scripts); "C" and "POSIX" mean no language.
std::string LanguageFromLocale(std::string_view locale) {
    locale = locale.substr(0, locale.find(':'));  // LANGUAGE may list several
    // With no match the whole text is kept, so "fr" passes unchanged. Cutting before the
    // comparison below lets "C.UTF-8" count as "C".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "";
    return std::string(locale);
}

}  // namespace

Application::Platform Application::GetPlatform() {
    return TheState().platform;
}
void Application::SetPlatform(Platform platform) {
    TheState().platform = platform;
}
bool Application::OnAndroid() {
    return GetPlatform() == Platform::Android;
}

std::string Application::SystemLanguage() {
    if (!TheState().language.empty()) return TheState().language;
    // A variable that yields no language is skipped: LANGUAGE=C and LANG=fr_CA.UTF-8, with the
    // other two unset, give "fr_CA".
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string language = LanguageFromLocale(Env(name));
        if (!language.empty()) return language;
    }
    return "en";
}

// An empty string drops the override and brings the environment lookup back.
void Application::SetSystemLanguage(std::string language) {
    TheState().language = std::move(language);
}

std::string Application::PersistentDataPath() {
    if (!TheState().dataPath.empty()) return TheState().dataPath;
    if (std::string dir = Env("TARVO_DATA_DIR"); !dir.empty()) return dir;
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) return xdg + "/tarvo";
    return Env("HOME") + "/.local/share/tarvo";
}

void Application::SetPersistentDataPath(std::string path) {
    TheState().dataPath = std::move(path);
}

void Application::SendMessage(std::string objectName, std::string method, std::string argument) {
    Runtime::Current().Messages().Post(std::move(objectName), std::move(method),
                                       std::move(argument));
}

void Application::Quit() {
    TheState().quit = true;
}
bool Application::QuitRequested() {
    return TheState().quit;
}

int Application::TargetFrameRate() {
    return TheState().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    TheState().targetFrameRate = framesPerSecond;
}

}  // namespace Engine

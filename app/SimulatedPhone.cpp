/*
 * Switches the application to Android, then builds the bridge, publisher and key handler on top.
 * The device and the bridge are given the same Java runtime.
 */
#include "SimulatedPhone.h"

#include <string>

#include "LaunchOptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "game/simulation/AdDebugKeys.h"
#include "game/simulation/SimulatedPublisher.h"

namespace {

// Text other than exactly "no" or "random", empty included, counts as yes.
Tarvo::SimulatedPublisher::Answer AnswerOf(const std::string& option) {
    using Answer = Tarvo::SimulatedPublisher::Answer;
    return option == "no" ? Answer::No : option == "random" ? Answer::Random : Answer::Yes;
}

}  // namespace

// The header declares m_java before m_device, so the runtime exists when it is dereferenced here;
// that order must stay.
SimulatedPhone::SimulatedPhone(const LaunchOptions& options)
    : m_device(*m_java, Engine::SimulatedAndroidDevice::Settings{}) {
    Engine::Application::SetPlatform(Engine::Application::Platform::Android);
    Engine::AndroidBridge::Attach(m_java);
    Tarvo::SimulatedPublisher::Settings settings;
    settings.inters = AnswerOf(options.simInters);
    settings.video = AnswerOf(options.simVideo);
    settings.rate = AnswerOf(options.simRate);
    Tarvo::SimulatedPublisher::Install(m_device, settings);
    Engine::GameObject& keys = Engine::GameObject::Create("(advert debug keys)");
    // The start scene loads later, and the keys must outlast that change.
    Engine::SceneManager::DontDestroyOnLoad(keys);
    keys.AddComponent<Tarvo::AdDebugKeys>();
    Engine::Log::Info("Running as a simulated Android phone");
}

/*
 * Puts the simulated phone together in its constructor: the platform switch and the Java bridge,
 * then the publisher on the device's activity, then the debug keys.
 */
#include "game/phone/SimulatedPhone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "game/phone/AdDebugKeys.h"

namespace Tarvo {

// _java is declared before _device, so the runtime already exists when the initializer
// dereferences it.
SimulatedPhone::SimulatedPhone(const SimulatedPublisher::Settings& p_publisher)
    : _device(*_java, Engine::SimulatedAndroidDevice::Settings{}) {
    Engine::Application::SetPlatform(Engine::Application::Platform::Android);
    Engine::AndroidBridge::Attach(_java);
    _publisher = &SimulatedPublisher::Install(_device, p_publisher);
    Engine::GameObject& keys = Engine::GameObject::Create("(advert debug keys)");
    Engine::SceneManager::DontDestroyOnLoad(keys);
    keys.AddComponent<AdDebugKeys>();
    Engine::Log::Info("Running as a simulated Android phone");
}

}  // namespace Tarvo

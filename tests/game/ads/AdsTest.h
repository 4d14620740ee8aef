#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/android/AndroidBridge.h"
#include "engine/platform/android/SimulatedAndroidDevice.h"
#include "engine/platform/android/SimulatedJavaRuntime.h"
#include "support/EngineTest.h"
#include "support/TemporaryFolder.h"

/// An engine with its preferences in a fresh folder, running as a desktop unless
/// `RunAsAndroid` puts a simulated device with a publisher SDK's activity under it.
class AdsTest : public EngineTest {
protected:
    AdsTest() { Engine::Application::SetPersistentDataPath(data.Path().string()); }

    /// The activity answers the readiness queries with these flags and records every call.
    void RunAsAndroid() {
        Engine::Application::SetPlatform(Engine::Application::Platform::Android);
        Engine::AndroidBridge::Attach(java);
        device = std::make_unique<Engine::SimulatedAndroidDevice>(
            *java, Engine::SimulatedAndroidDevice::Settings{});
        for (const char* method :
             {"login", "showBanner", "showInters", "showVideo", "hideBanner", "exit", "OnRate"})
            device->Activity().Define(
                method, [](std::span<const Engine::JavaValue>) { return Engine::JavaValue{}; });
        device->Activity().Define("getIntersFlag", [this](std::span<const Engine::JavaValue>) {
            return Engine::JavaValue(intersFlag);
        });
        device->Activity().Define("getVideoFlag", [this](std::span<const Engine::JavaValue>) {
            return Engine::JavaValue(videoFlag);
        });
        device->Activity().Define("getRateFlag", [this](std::span<const Engine::JavaValue>) {
            return Engine::JavaValue(rateFlag);
        });
    }

    size_t CallsOf(std::string_view method) const { return java->CallsOf(method).size(); }

    /// The SDK's answer to a rewarded video, as its activity sends it.
    void AnswerVideo(const std::string& payload) {
        Engine::Application::SendMessage("(qexsdk_callback)", "OnPlayVideoSuc", payload);
        Step();
    }

    TemporaryFolder data{"tarvo-ads"};
    std::shared_ptr<Engine::SimulatedJavaRuntime> java =
        std::make_shared<Engine::SimulatedJavaRuntime>();
    std::unique_ptr<Engine::SimulatedAndroidDevice> device;
    bool intersFlag = true;
    bool videoFlag = true;
    bool rateFlag = true;
};

// The publisher SDK's answers as the game receives them: each input is sent to the receiver
// "(qexsdk_callback)" as the payload of a rewarded video's answer and of a gift's, through the
// engine's messages, as the SDK's side sends them.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QEXSDKCallback.h"
#include "game/ads/QEXSDKInterface.h"

namespace {

using Tarvo::CallBackStatus;

[[noreturn]] void Fault(const std::string& what) {
    std::cerr << "payload fuzzer: " << what << '\n';
    std::abort();
}

class PayloadBench {
public:
    PayloadBench() {
        Tarvo::QEXSDKInterface& sdk = Tarvo::QEXSDKInterface::Instance();
        sdk.Init();
        sdk.OnVideoCallBack = [this](CallBackStatus status) {
            if (status != CallBackStatus::SUCCEED && status != CallBackStatus::FAILURE)
                Fault("a video answer that is neither SUCCEED nor FAILURE");
            ++m_videos;
            m_succeeded = status == CallBackStatus::SUCCEED;
        };
        sdk.OnGetGiftInfo = [this](int, const std::string&, const std::string&) { ++m_gifts; };
    }

    void Run(std::string_view input) {
        m_videos = m_gifts = 0;
        m_succeeded = false;
        Send("OnPlayVideoSuc", input);
        Send("OnGetGiftInfo", input);
        m_backend.RunFrames(1);
        // Every video answer reaches the game exactly once, and a reward needs its key.
        if (m_videos != 1) Fault("a video answer was not reported exactly once");
        if (m_succeeded && input.find("videoResult") == std::string_view::npos)
            Fault("a reward without \"videoResult\"");
        if (m_gifts > 1) Fault("a gift answer was reported twice");
        if (m_gifts == 1 && input.find('{') == std::string_view::npos)
            Fault("a gift from a payload that holds no object");
    }

private:
    static void Send(const char* method, std::string_view payload) {
        Engine::Application::SendMessage(Tarvo::QEXSDKCallback::kObjectName, method,
                                         std::string(payload));
    }

    Engine::Runtime m_runtime;
    Engine::HeadlessBackend m_backend{m_runtime};
    int m_videos = 0;
    int m_gifts = 0;
    bool m_succeeded = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PayloadBench bench;
    bench.Run({reinterpret_cast<const char*>(data), size});
    return 0;
}

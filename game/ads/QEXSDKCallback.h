#pragma once

#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// The receiver of the publisher SDK's answers: the SDK sends them as messages to the scene
/// object "(qexsdk_callback)", which this component sits on, and they reach the slots of
/// `QEXSDKInterface`.
class QEXSDKCallback : public Engine::Component {
public:
    static constexpr const char* kObjectName = "(qexsdk_callback)";

    /// The receiver in use: found on the object of that name, or made on a new one that
    /// survives scene loads.
    static QEXSDKCallback& InitCallback();

    template <class V>
    static void Messages(V& v) {
        v("OnInitSuc", &QEXSDKCallback::OnInitSuc);
        v("OnPlayVideoSuc", &QEXSDKCallback::OnPlayVideoSuc);
        v("OnGetGiftInfo", &QEXSDKCallback::OnGetGiftInfo);
    }

    /// The SDK has initialised itself: log in.
    void OnInitSuc(const std::string& p_unused);
    /// A rewarded video ended: SUCCEED when "videoResult" is 1, FAILURE for anything else.
    void OnPlayVideoSuc(const std::string& jsonData);
    /// A gift's content; a payload that is not a JSON object is dropped.
    void OnGetGiftInfo(const std::string& jsonData);

private:
    static inline Engine::Ref<QEXSDKCallback> _instance;
    /// Guards the receiver's creation.
    static std::mutex& _lock();
};

}  // namespace Tarvo

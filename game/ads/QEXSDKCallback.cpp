/*
 * Receives the SDK's messages on a named scene object, turns their JSON into typed values through
 * `SDKPayload` and passes these to the slots of `QEXSDKInterface`. An unset slot means the answer
 * goes no further.
 */
#include "game/ads/QEXSDKCallback.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ads/QEXSDKInterface.h"
#include "game/ads/SDKPayload.h"

namespace Tarvo {

std::mutex& QEXSDKCallback::_lock() {
    static std::mutex lock;
    return lock;
}

QEXSDKCallback& QEXSDKCallback::InitCallback() {
    // Held over both the search and the creation, so that two callers cannot each make a receiver.
    std::lock_guard hold(_lock());
    if (QEXSDKCallback* live = _instance.Get()) return *live;
    if (Engine::GameObject* found = Engine::GameObject::Find(kObjectName)) {
        QEXSDKCallback* placed = found->GetComponent<QEXSDKCallback>();
        _instance = placed ? placed : &found->AddComponent<QEXSDKCallback>();
    } else {
        Engine::GameObject& object = Engine::GameObject::Create(kObjectName);
        _instance = &object.AddComponent<QEXSDKCallback>();
        Engine::SceneManager::DontDestroyOnLoad(object);
    }
    return *_instance.Get();
}

void QEXSDKCallback::OnInitSuc(const std::string&) {
    Engine::Log::Error("Callback->OnInitSuc");
    QEXSDKInterface::Instance().Login();
}

void QEXSDKCallback::OnPlayVideoSuc(const std::string& jsonData) {
    // An unreadable payload still reaches the handler, as FAILURE, so the caller gets an answer;
    // {"videoResult":"1"} gives SUCCEED.
    const CallBackStatus status = SDKPayload::VideoResult(jsonData);
    // A copy: the handler may replace the slot while it runs.
    if (QEXSDKInterface::VideoHandler slot = QEXSDKInterface::Instance().OnVideoCallBack)
        slot(status);
}

void QEXSDKCallback::OnGetGiftInfo(const std::string& jsonData) {
    const std::optional<SDKPayload::Gift> gift = SDKPayload::GiftInfo(jsonData);
    if (!gift) return;
    // Missing members arrive as defaults: {"propNumber":"5"} calls the slot with 5 and two empty
    // texts.
    if (QEXSDKInterface::GetGiftInfo slot = QEXSDKInterface::Instance().OnGetGiftInfo)
        slot(gift->propNumber, gift->msg, gift->type);
}

}  // namespace Tarvo

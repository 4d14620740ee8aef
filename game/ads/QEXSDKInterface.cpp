/*
 * Chooses the Android or the do-nothing implementation at the first request and hands out that
 * same object afterwards, so handlers stored in its slots stay in place.
 */
#include "game/ads/QEXSDKInterface.h"

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "game/ads/QEXSDKCallback.h"
#include "game/ads/SDKInterfaceAndroid.h"
#include "game/ads/SDKInterfaceNull.h"

namespace Tarvo {
namespace {

struct InterfaceSlot {
    std::unique_ptr<QEXSDKInterface> instance;
};

}  // namespace

QEXSDKInterface& QEXSDKInterface::Instance() {
    std::unique_ptr<QEXSDKInterface>& instance =
        Engine::Runtime::Current().Extension<InterfaceSlot>().instance;
    // The platform is asked only while the slot is empty; later calls keep the first choice.
    if (!instance) {
        if (Engine::Application::OnAndroid())
            instance = std::make_unique<SDKInterfaceAndroid>();
        else
            instance = std::make_unique<SDKInterfaceNull>();
    }
    return *instance;
}

void QEXSDKInterface::Init() {
    QEXSDKCallback::InitCallback();
}

}  // namespace Tarvo

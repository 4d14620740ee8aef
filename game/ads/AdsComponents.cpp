/*
 * Registers the ad components, including both AdsSystem from the Ad namespace and the separate
 * AdSystem that forwards requests to it.
 */
#include "game/ads/AdsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/ads/AdSystem.h"
#include "game/ads/AdsSystem.h"
#include "game/ads/QEXSDKCallback.h"

namespace Tarvo {

void RegisterAdsComponents(Engine::ComponentRegistry& p_registry) {
    p_registry.Register<Ad::AdsSystem>();
    p_registry.Register<AdSystem>();
    p_registry.Register<QEXSDKCallback>();
}

}  // namespace Tarvo

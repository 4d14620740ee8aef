#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// The rating prompt was answered. Nothing publishes or handles it yet.
struct RateUsPopupEvent final {
    RateUsPopupEvent(bool p_rate, Engine::Ref<Engine::Object> p_sender)
        : m_sender(p_sender), m_rate(p_rate) {}

    Engine::Ref<Engine::Object> m_sender;  ///< the object that asked for the prompt
    bool m_rate;                           ///< true when the player chose to rate
};

}  // namespace Tarvo

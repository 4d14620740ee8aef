#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// A yes/no dialog was answered.
struct DialogPopupEvent final {
    DialogPopupEvent(bool p_ok, Engine::Ref<Engine::Object> p_sender)
        : m_sender(p_sender), m_ok(p_ok) {}

    Engine::Ref<Engine::Object> m_sender;  ///< the object that asked for the dialog
    bool m_ok;                             ///< true when the answer was yes
};

}  // namespace Tarvo

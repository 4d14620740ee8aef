#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace Tarvo {

/// The confirm or back sound when the pointer goes down on its UI element.
class AudioClick : public Engine::Component, public Engine::IPointerDownHandler {
public:
    /// Plays "UIBack" instead of "UIOk".
    bool m_negative = false;

    template <class V>
    void Fields(V& v) {
        v("m_negative", m_negative);
    }

    void OnPointerDown(const Engine::PointerEventData& p_event) override;
};

}  // namespace Tarvo

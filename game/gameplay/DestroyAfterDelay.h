#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// Removes its object once it has lived `m_delay` seconds: effects carry it so their copies go.
class DestroyAfterDelay : public Engine::Component {
public:
    /// Lifetime in seconds.
    float m_delay = 1;

    template <class V>
    void Fields(V& v) {
        v("m_delay", m_delay);
    }

    void Update() override;

private:
    float _time = 0;  // age in seconds
};

}  // namespace Tarvo

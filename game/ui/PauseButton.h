#pragma once

#include "engine/core/Component.h"

namespace Tarvo {

/// The HUD's pause button: a phone has no key to pause with. Its button calls "Pause".
class PauseButton : public Engine::Component {
public:
    template <class V>
    static void Messages(V& v) {
        v("Pause", &PauseButton::Pause);
    }

    void Pause();
};

}  // namespace Tarvo

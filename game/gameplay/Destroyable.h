#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/Handles.h"

namespace Tarvo {

/// A breakable segment of a laser line. However it goes (a break, the end-of-level sweep, its
/// line flying off, the scene ending), it tells the level controller one counted segment less.
class Destroyable : public Engine::Component, public Handles<EndLevelEvent> {
public:
    /// Effect template instantiated where the segment breaks.
    Engine::Ref<Engine::GameObject> m_fx;
    /// The line's colour type, set at launch; colours the break effect.
    int m_type = 0;

    template <class V>
    void Fields(V& v) {
        v("m_fx", m_fx);
        v("m_type", m_type);
    }

    void SetType(int p_type) { m_type = p_type; }
    /// The break: the effect in the segment's colour, then the segment and its children go.
    void TriggerDestroy();
    /// Every remaining segment breaks when a level ends.
    void HandleEvent(const EndLevelEvent&) { TriggerDestroy(); }

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Tarvo

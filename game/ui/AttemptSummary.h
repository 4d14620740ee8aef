#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/messaging/EndLevelEvent.h"
#include "game/messaging/Handles.h"

namespace Tarvo {

/// Counts each attempt in the level records as the level's end is announced, and tells the
/// player on the loss panels what they want to know after one: the best percentage reached on
/// this level, the attempts on it, and "New best!" when an earlier best was beaten. After a won
/// level the lines stay hidden: the new skin, or the next level, is the news. Sits beside the
/// end-of-level screen in the game scene.
class AttemptSummary : public Engine::Component, public Handles<EndLevelEvent> {
public:
    // Scene wiring, inside the end-of-level screen's root; not owned.
    Engine::Ref<Engine::Text> m_best;
    Engine::Ref<Engine::Text> m_attempts;
    Engine::Ref<Engine::GameObject> m_newBest;

    template <class V>
    void Fields(V& v) {
        v("m_best", m_best);
        v("m_attempts", m_attempts);
        v("m_newBest", m_newBest);
    }

    void Awake() override;
    void HandleEvent(const EndLevelEvent&);
};

}  // namespace Tarvo

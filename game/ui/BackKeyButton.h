#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tarvo {

/// The back key (Escape) as the close button of a screen: while this object is shown, its
/// release clicks the first of `m_buttons` that is showing and interactable, and takes the key,
/// so the pause and the quit question (read later in the frame) do not also open. List the
/// buttons of what lies on top first: a panel over the screen closes before the screen does.
class BackKeyButton : public Engine::Component {
public:
    /// Not owned.
    std::vector<Engine::Ref<Engine::Button>> m_buttons;

    template <class V>
    void Fields(V& v) {
        v("m_buttons", m_buttons);
    }

    void Update() override;
};

}  // namespace Tarvo

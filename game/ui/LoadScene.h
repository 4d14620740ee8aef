#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarvo {

/// Loads a named scene through the scene-transition fade, by itself after a delay or when
/// asked (a button may call `Load`). The start scene holds one that leads to the game scene.
class LoadScene : public Engine::Component {
public:
    /// The scene to load.
    std::string m_sceneName;
    /// Seconds after the first frame before loading by itself; 0 or less: only when asked.
    float m_autoLoad = 0;
    /// Whether the screen is faded out before the load. A start scene that shows nothing has
    /// nothing to hide: it loads under the covered overlay at once, and only the fade in runs.
    bool m_fadeOut = true;

    template <class V>
    void Fields(V& v) {
        v("m_sceneName", m_sceneName);
        v("m_autoLoad", m_autoLoad);
        v("m_fadeOut", m_fadeOut);
    }

    void Start() override;
    /// Loads `m_sceneName` through `SceneSystem::StartFadeInOut`.
    void Load();
};

}  // namespace Tarvo

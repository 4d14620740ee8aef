#pragma once

#include "engine/core/Component.h"

namespace Engine {

/// Where sound is heard from: the camera's object holds one. Sources pan by where they sit
/// against it; with one listener in a scene, the last one updated wins.
class AudioListener : public Component {
public:
    template <class V>
    void Fields(V&) {}

    void LateUpdate() override;
};

}  // namespace Engine

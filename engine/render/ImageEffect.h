#pragma once

#include "engine/core/Component.h"

namespace Engine {

class RenderTexture;

/// A full-screen pass on a camera. After the camera has rendered, every enabled image effect
/// on the camera's object gets (source, destination), in component order, and must write the
/// destination; the source of the next one is the destination of this one. A null
/// destination is the camera's own target (the screen when it has none).
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace Engine

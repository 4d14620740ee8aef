#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class Camera;

/// Base of the components that put draw items into the frame's queue: sprite renderers and
/// particle systems in the world, UI canvases on the screen. The render pipeline asks every
/// enabled renderer of an active object once per camera that sees its object's layer (world),
/// or once per frame (screen).
class Renderer : public Component {
public:
    virtual RenderSpace Space() const { return RenderSpace::World; }
    /// Adds this renderer's items. `camera` is the camera being drawn; null for screen space.
    virtual void Submit(RenderQueue& queue, const Camera* camera) = 0;
    /// Makes the pixels of the pictures it would draw now, if they are still to be decoded,
    /// so that a window's first frame need not wait for them (see `SdlBackend`).
    virtual void PreparePictures() const {}

    /// Higher layers draw on top.
    int m_sortingLayer = 0;
    /// Within a layer, higher orders draw on top.
    int m_sortingOrder = 0;

protected:
    /// Settings with this renderer's sorting, its object's z as depth and itself as source.
    DrawSettings BaseSettings() const;
};

}  // namespace Engine

#pragma once

#include "engine/core/Component.h"

namespace Engine {

class RenderTexture;

/// What an image effect's pass does in a frame, decided before its camera renders.
enum class ImageEffectPass {
    Whole,        // reads a copy of the image and writes all of the destination
    InPlace,      // changes the finished image where it lies, in part
    PassThrough,  // would give the image back unchanged: left out of the frame
};

/// A full-screen pass on a camera. Before the camera renders, every enabled image effect on its
/// object plans its pass. After it has rendered, the effects run in component order: a whole
/// pass gets (source, destination) and must write the destination, the source of the next one
/// being the destination of this one; an in-place pass gets the image where it is. A null
/// destination or target is the camera's own target (the screen when it has none). A camera
/// whose effects all pass through or work in place draws straight into its target.
class ImageEffect : public Component {
public:
    virtual ImageEffectPass PlanFrame() { return ImageEffectPass::Whole; }
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
    virtual void OnRenderInPlace(RenderTexture* target) { (void)target; }
};

}  // namespace Engine

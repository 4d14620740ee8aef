#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {

class Material;
class RenderQueue;
class RenderTexture;
class Texture;

/// What the render pipeline asks of a graphics backend. The OpenGL ES backend draws; the
/// recording device of headless runs only writes down what was asked.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    /// Called by the pipeline around each rendered frame.
    virtual void BeginFrame() {}
    virtual void EndFrame() {}

    /// Where the following draws go; null: the screen.
    virtual void SetTarget(RenderTexture* target) = 0;
    virtual void Clear(bool color, bool depth, Color background) = 0;
    /// Draws every batch of a finished queue; `toClip` takes its positions to clip space.
    virtual void Draw(const RenderQueue& queue, const Matrix4& toClip) = 0;
    /// Draws `source` over the whole of `destination` (null: the screen), plainly or through
    /// `material`, whose "_MainTex" becomes `source`. The target stays `destination`.
    virtual void Blit(const Texture& source, RenderTexture* destination,
                      const Material* material) = 0;
    /// The same pass over only `pixels` of `destination` (origin bottom-left), each pixel
    /// getting what the whole pass would give it; `source` has the destination's size.
    virtual void BlitRegion(const Texture& source, RenderTexture* destination,
                            const Material* material, const Rect& pixels) = 0;
    /// Copies `pixels` of `from` (null: the screen) to the same place of `to`, which has the
    /// same size. The target becomes `from`.
    virtual void CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) = 0;
    /// Draws `texture` into `rect` of the current target; `toClip` takes the rect's
    /// coordinates to clip space.
    virtual void DrawTexture(const Rect& rect, const Texture& texture, const Matrix4& toClip) = 0;
};

}  // namespace Engine

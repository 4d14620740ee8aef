#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;

/// Drawing calls for image effects and debug overlays, on the running render pipeline's
/// device. Without a pipeline they do nothing (and temporary targets still come from a pool).
class Graphics {
public:
    /// Full-screen copy of `source` into `destination` (null: the screen), plain or through
    /// `material` (its "_MainTex" becomes `source`).
    static void Blit(const Texture& source, RenderTexture* destination);
    static void Blit(const Texture& source, RenderTexture* destination, const Material& material);
    /// The same pass over only `pixels` of the destination (origin bottom-left); `source` has
    /// the destination's size.
    static void BlitRegion(const Texture& source, RenderTexture* destination,
                           const Material& material, const Rect& pixels);
    /// Copies `pixels` of `from` (null: the screen) to the same place of `to`, of the same size.
    static void CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to);

    /// Draws `texture` into `rect`, in the coordinates of the current drawing matrix (by
    /// default the current target's pixels, origin bottom-left). The image's top edge goes to
    /// `rect.y`, so it reads upright under a y-down pixel matrix.
    static void DrawTexture(const Rect& rect, const Texture& texture);

    /// The drawing matrix: saved and restored as a stack, replaced by a pixel matrix.
    static void PushMatrix();
    static void PopMatrix();
    /// Coordinates from `left` to `right` and `bottom` to `top` fill the current target.
    static void LoadPixelMatrix(float left, float right, float bottom, float top);

    /// A temporary render target from the pipeline's pool; give it back within the frame.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height,
                                                       bool depthBuffer = false);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
};

}  // namespace Engine

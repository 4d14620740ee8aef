#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LayerMask.h"

namespace Engine {
class Camera;
class Material;
class RenderTexture;
class Shader;
}  // namespace Engine

namespace Tarvo {

/// Full-screen displacement of a camera's image. The objects of `distortionLayers` are drawn
/// again from the camera's viewpoint into a small buffer (cleared to "no displacement"), and
/// the image is composited through `compositeShader`, which reads the buffer to shift the
/// picture. Used for the shock-waves of breaks. With reduced motion it passes the image through.
///
/// The shader shifts by at most `distortionScale` of the image each way, and not at all where
/// the buffer holds its clear colour. So a frame in which nothing is drawn into the buffer
/// passes the image through untouched, and one in which little is composites only the
/// rectangle that was drawn into, in place.
class DistortionImageEffect : public Engine::ImageEffect {
public:
    /// Divisor of the screen size for the distortion buffer.
    enum class Factor { Half = 2, Quarter = 4, Eighth = 8 };

    struct DebugOptions {
        /// Draws the distortion buffer into the top-left 128 × 128 pixels of the screen.
        bool debugDrawBuffers = false;

        template <class V>
        void Fields(V& v) {
            v("debugDrawBuffers", debugDrawBuffers);
        }
    };

    template <class V>
    void Fields(V& v) {
        v("distortionLayers", distortionLayers.bits);
        v("factor", factor);
        v("compositeShader", compositeShader);
        v("distortionScale", distortionScale);
        v("debugOptions", debugOptions);
    }

    /// Layers whose objects are drawn into the distortion buffer.
    Engine::LayerMask distortionLayers;
    Factor factor = Factor::Half;
    /// Without it the image passes through unchanged (and a line is logged every frame).
    std::shared_ptr<Engine::Shader> compositeShader;
    /// Made from `compositeShader` on first use; dropped when the component is disabled.
    std::shared_ptr<Engine::Material> compositeMaterial;
    /// The second-pass camera, a disabled child named "DistortionCam", made on first use.
    Engine::Ref<Engine::Camera> effectCamera;
    /// The camera on this component's object.
    Engine::Ref<Engine::Camera> mCamera;
    /// Passed to the shader as "_DistortionScale".
    float distortionScale = 0.01f;
    DebugOptions debugOptions;

    /// Copies the main camera onto the effect camera, then sets what the second pass needs.
    void EnforceCamera();

    /// Size in pixels of the distortion buffer for a screen size.
    static Engine::Vector2 BufferSize(int screenWidth, int screenHeight, Factor factor);

    void Start() override;
    void OnDisable() override;
    Engine::ImageEffectPass PlanFrame() override;
    void OnRenderImage(Engine::RenderTexture& source, Engine::RenderTexture* destination) override;
    void OnRenderInPlace(Engine::RenderTexture* target) override;

private:
    void CreateEffectCamera();
    /// Makes the material and the effect camera if they are missing; gives back a buffer kept.
    void Prepare();
    /// Renders the buffer of this frame.
    void RenderBuffer();
    /// The screen pixels the buffer's drawing may displace, or an empty rectangle.
    Engine::Rect DisplacedPixels() const;
    static Engine::Vector2 ScreenPixels();
    void DebugDraw() const;
    void ReleaseBuffer();

    std::shared_ptr<Engine::RenderTexture> m_buffer;  // from planning to the pass
    Engine::Rect m_displaced;                         // screen pixels, this frame's
};

}  // namespace Tarvo

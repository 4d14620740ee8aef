#pragma once

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LayerMask.h"

namespace Engine {

class RenderTexture;

enum class CameraClearFlags {
    SolidColor,  // colour and depth cleared to the background colour
    Depth,       // depth only; the colour of earlier cameras stays
    Nothing,
};

enum class RenderingPath { Forward, Deferred };

/// Extra textures a camera is asked to produce (flags). Kept as state: the 2D renderer draws
/// without depth textures.
enum DepthTextureMode : unsigned { kDepthTextureNone = 0, kDepthTextureDepth = 1, kDepthTextureNormals = 2 };

/// An orthographic camera looking down +z from its object's position, up along its object's
/// rotated y axis. Every frame each enabled camera of an active object renders, in order of
/// `Depth()`, the renderers whose object layer is in its culling mask, into its target
/// texture or the screen; a disabled camera renders only when `Render()` is called.
class Camera : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("m_orthographicSize", m_orthographicSize);
        v("m_clearFlags", m_clearFlags);
        v("m_backgroundColor", m_backgroundColor);
        v("m_cullingMask", m_cullingMask.bits);
        v("m_depth", m_depth);
        v("m_nearClip", m_nearClip);
        v("m_farClip", m_farClip);
        v("m_renderingPath", m_renderingPath);
        v("m_depthTextureMode", m_depthTextureMode);
        v("m_useOcclusionCulling", m_useOcclusionCulling);
    }

    /// Half the visible height, world units.
    float m_orthographicSize = 5.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    LayerMask m_cullingMask = LayerMask::Everything();
    /// Cameras with a lower depth render first.
    float m_depth = 0;
    /// World units along the view direction.
    float m_nearClip = 0.3f;
    float m_farClip = 1000.0f;
    RenderingPath m_renderingPath = RenderingPath::Forward;
    /// `DepthTextureMode` flags.
    unsigned m_depthTextureMode = kDepthTextureNone;
    bool m_useOcclusionCulling = true;
    /// Null: the screen. Shared with whoever made the texture.
    std::shared_ptr<RenderTexture> m_targetTexture;

    /// Copies every setting of `other`, its target texture and its world placement onto this
    /// camera.
    void CopyFrom(const Camera& other);

    /// Renders once now into the target, with the running render pipeline; nothing without one.
    void Render();

    void OnEnable() override;
    void OnDisable() override;

    /// Width over height of the target (the screen when there is none).
    float Aspect() const;
    /// Size of the target in pixels.
    Vector2 TargetSize() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 WorldToClip() const { return ProjectionMatrix() * ViewMatrix(); }
    /// Pixels of the target, origin bottom-left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// The enabled camera of an active object with the lowest depth, or null.
    static Camera* Main();
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::CameraClearFlags> {
    static constexpr std::string_view names[] = {"SolidColor", "Depth", "Nothing"};
};
template <>
struct Engine::EnumNames<Engine::RenderingPath> {
    static constexpr std::string_view names[] = {"Forward", "Deferred"};
};

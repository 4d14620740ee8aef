#pragma once

#include <string>

#include "engine/render/Texture.h"

namespace Engine {

/// A texture that cameras and full-screen passes draw into. It lives on the GPU only (no CPU
/// pixels), in the default colour format (RGBA8), with or without a depth buffer. Temporary
/// ones come from `RenderTexturePool`.
class RenderTexture : public Texture {
public:
    RenderTexture(std::string name, int width, int height, bool depthBuffer = false)
        : Texture(std::move(name), width, height, NoPixels{}), m_depthBuffer(depthBuffer) {}

    bool HasDepthBuffer() const { return m_depthBuffer; }
    bool IsRenderTarget() const override { return true; }

private:
    bool m_depthBuffer;
};

}  // namespace Engine

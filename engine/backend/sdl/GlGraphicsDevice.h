#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

class GlProgram;
class GlTextureCache;
class Shader;
class Texture;

/// The graphics device on an OpenGL ES 3.0 context: draws each batch of a render queue with
/// one draw call, renders into render targets, copies full-screen passes through materials and
/// reads pixels back. Materials pass their named textures, floats and colours as uniforms, and
/// their keywords as defines of the program variant. The context must be current on this
/// thread for the device's whole life.
class GlGraphicsDevice : public GraphicsDevice {
public:
    /// `spriteShader` draws items without a material and `DrawTexture`; `blitShader` does plain
    /// copies. Throws `RenderFileError` when either does not build. A material whose shader
    /// does not build is logged once; its draws are skipped and its passes copy plainly.
    GlGraphicsDevice(std::shared_ptr<Shader> spriteShader, std::shared_ptr<Shader> blitShader);
    ~GlGraphicsDevice() override;

    /// The size of the default framebuffer (the window's drawable), pixels.
    void SetScreenSize(int width, int height);

    void BeginFrame() override;
    void EndFrame() override;
    void SetTarget(RenderTexture* target) override;
    void Clear(bool color, bool depth, Color background) override;
    void Draw(const RenderQueue& queue, const Matrix4& toClip) override;
    void Blit(const Texture& source, RenderTexture* destination, const Material* material) override;
    void BlitRegion(const Texture& source, RenderTexture* destination, const Material* material,
                    const Rect& pixels) override;
    void CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) override;
    void DrawTexture(const Rect& rect, const Texture& texture, const Matrix4& toClip) override;

    /// The pixels of `target` (null: the screen), top row first, as an RGBA8 texture.
    std::shared_ptr<Texture> ReadPixels(RenderTexture* target);

    /// Waits until the GPU has carried out every command given so far (for measurements).
    void Finish();
    /// Call after each frame's swap: waits until the GPU has drawn the frame before this one,
    /// so it is never more than a frame behind. Where the swap does not wait for the display
    /// (no display, vsync that does not pace), the driver would otherwise queue frames made
    /// far ahead of what it has drawn, and each would reach the screen that much later.
    void LimitFramesInFlight();

    /// GL draw calls issued since the last `BeginFrame`.
    int DrawCalls() const { return m_drawCalls; }
    /// GPU textures held (uploaded textures and render targets).
    size_t TextureCount() const;

private:
    /// The program variant; null (and logged once) when it does not compile or link.
    GlProgram* ProgramFor(const Shader& shader, const std::vector<std::string>& keywords);
    /// Binds the material's program and properties; `mainTexture` overrides its "_MainTex".
    /// Null when the program does not build: the caller skips the draw.
    GlProgram* UseMaterial(const Material* material, const Shader& fallback,
                           const Texture* mainTexture, const Matrix4& toClip);
    /// Draws a quad given by its corners (bottom-left, bottom-right, top-right, top-left).
    void DrawQuad(const Vertex (&corners)[4]);

    std::shared_ptr<Shader> m_spriteShader;
    std::shared_ptr<Shader> m_blitShader;
    std::shared_ptr<Texture> m_white;
    std::unique_ptr<GlTextureCache> m_textures;
    // Variants by shader id and keyword list; programs of deleted shaders go at the frame's end.
    std::unordered_map<std::string, std::pair<ObjectId, std::unique_ptr<GlProgram>>> m_programs;
    unsigned m_vertexArray = 0;
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    int m_screenWidth = 1;
    int m_screenHeight = 1;
    int m_drawCalls = 0;
    void* m_lastFrameDrawn = nullptr;  // the GL fence after the last frame's commands
};

}  // namespace Engine

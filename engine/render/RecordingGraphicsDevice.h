#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/GraphicsDevice.h"

namespace Engine {

/// The graphics device of headless runs: draws nothing and writes down every request, so
/// tests can check what a frame would have drawn, into which target, through which material.
class RecordingGraphicsDevice : public GraphicsDevice {
public:
    enum class Kind { SetTarget, Clear, Draw, Blit, DrawTexture, CopyRegion };

    /// One request. Textures and materials are named and identified rather than pointed to,
    /// so the record stays safe to read after they are gone.
    struct Command {
        Kind kind = Kind::SetTarget;
        ObjectId target;           // SetTarget, Blit, CopyRegion: the destination; null: the screen
        ObjectId source;           // Blit, DrawTexture, CopyRegion: what is read; null: the screen
        ObjectId material;         // Blit: the material, null for a plain copy
        std::string materialName;  // Blit
        Color color;               // Clear: the background colour
        bool clearColor = false;   // Clear
        Rect rect;                 // DrawTexture: in the coordinates of `matrix`; Blit,
                                   // CopyRegion: pixels (a whole blit: empty)
        Matrix4 matrix{1};         // Draw, DrawTexture: to clip space
        int batches = 0;           // Draw: draw calls of the queue
        int items = 0;             // Draw: items of the queue
    };

    void SetTarget(RenderTexture* target) override;
    void Clear(bool color, bool depth, Color background) override;
    void Draw(const RenderQueue& queue, const Matrix4& toClip) override;
    void Blit(const Texture& source, RenderTexture* destination,
              const Material* material) override;
    void BlitRegion(const Texture& source, RenderTexture* destination, const Material* material,
                    const Rect& pixels) override;
    void CopyRegion(RenderTexture* from, const Rect& pixels, RenderTexture& to) override;
    void DrawTexture(const Rect& rect, const Texture& texture, const Matrix4& toClip) override;

    const std::vector<Command>& Commands() const { return m_commands; }
    std::vector<Command> CommandsOf(Kind kind) const;
    void ClearCommands() { m_commands.clear(); }

private:
    std::vector<Command> m_commands;
};

}  // namespace Engine

/*
 * Turns each device call into a Command appended to one list, in call order, and draws nothing.
 * Each method fills only the fields its kind uses and leaves the rest at their defaults, so a
 * default id can mean the screen or no material. Readers take the whole list, or a filtered copy
 * through CommandsOf.
 */
#include "engine/render/RecordingGraphicsDevice.h"

#include "engine/render/Material.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

void RecordingGraphicsDevice::SetTarget(RenderTexture* target) {
    Command c;
    c.kind = Kind::SetTarget;
    if (target) c.target = target->Id();
    m_commands.push_back(c);
}

// The depth flag is not recorded.
void RecordingGraphicsDevice::Clear(bool color, bool, Color background) {
    Command c;
    c.kind = Kind::Clear;
    c.color = background;
    c.clearColor = color;
    m_commands.push_back(c);
}

void RecordingGraphicsDevice::Draw(const RenderQueue& queue, const Matrix4& toClip) {
    Command c;
    c.kind = Kind::Draw;
    c.matrix = toClip;
    // Only the counts are kept, so refilling the queue later does not alter the record.
    c.batches = int(queue.Batches().size());
    c.items = int(queue.Items().size());
    m_commands.push_back(c);
}

void RecordingGraphicsDevice::Blit(const Texture& source, RenderTexture* destination,
                                   const Material* material) {
    Command c;
    c.kind = Kind::Blit;
    c.source = source.Id();
    if (destination) c.target = destination->Id();
    if (material) {
        c.material = material->Id();
        // The name is copied, so it can still be read once the material is gone.
        c.materialName = material->Name();
    }
    m_commands.push_back(c);
}

void RecordingGraphicsDevice::BlitRegion(const Texture& source, RenderTexture* destination,
                                         const Material* material, const Rect& pixels) {
    // Blit appends exactly one command, so the last entry is the one that gets the rectangle.
    // Appending anything after it in Blit would put the rectangle on the wrong command.
    Blit(source, destination, material);
    m_commands.back().rect = pixels;
}

void RecordingGraphicsDevice::CopyRegion(RenderTexture* from, const Rect& pixels,
                                         RenderTexture& to) {
    Command c;
    c.kind = Kind::CopyRegion;
    // Without a source texture the id stays null, which marks a read from the screen.
    if (from) c.source = from->Id();
    c.target = to.Id();
    c.rect = pixels;
    m_commands.push_back(c);
}

void RecordingGraphicsDevice::DrawTexture(const Rect& rect, const Texture& texture,
                                          const Matrix4& toClip) {
    Command c;
    c.kind = Kind::DrawTexture;
    c.source = texture.Id();
    c.rect = rect;
    c.matrix = toClip;
    m_commands.push_back(c);
}

// Returns copies in recording order, which stay valid after ClearCommands.
std::vector<RecordingGraphicsDevice::Command> RecordingGraphicsDevice::CommandsOf(Kind kind) const {
    std::vector<Command> found;
    for (const Command& c : m_commands)
        if (c.kind == kind) found.push_back(c);
    return found;
}

}  // namespace Engine

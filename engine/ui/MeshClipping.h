#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/render/RenderQueue.h"

namespace Engine {

/// Cuts a triangle list to an axis-aligned rectangle (edges included), in the vertices' own
/// space: triangles inside stay as they are, those outside go, and those across an edge are
/// cut along it, their corners' texture coordinates and colours interpolated. Reuses its
/// buffers between calls.
class MeshClipping {
public:
    /// Replaces `vertices` and `indices` with the clipped triangles.
    void Clip(const Rect& clip, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices);

private:
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<Vertex> m_polygon, m_next;
};

}  // namespace Engine

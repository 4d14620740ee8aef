#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Material;
class Texture;

/// One corner of a drawn triangle. World items use world units, screen items pixels with the
/// origin at the bottom-left corner. `uv` runs from the texture's bottom-left corner (0, 0) to
/// its top-right corner (1, 1).
struct Vertex {
    Vector2 position{0, 0};
    Vector2 uv{0, 0};
    Color color = Color::White();
};

enum class RenderSpace {
    World,   // seen through a camera
    Screen,  // pixels, drawn over every camera (UI overlay)
};

/// What one draw item is drawn with and where it sorts.
struct DrawSettings {
    const Material* material = nullptr;  // null: the default sprite material; not owned
    const Texture* texture = nullptr;    // bound as "_MainTex"; null: plain white; not owned
    RenderSpace space = RenderSpace::World;
    int sortingLayer = 0;  // higher layers are drawn later (on top)
    int sortingOrder = 0;  // within a layer, higher orders are drawn later
    float depth = 0;       // within an order, greater z is farther and drawn earlier
    ObjectId source;       // the component that submitted it, for tests and debugging
};

/// A submitted piece of geometry: its settings and its indices into the vertex list.
struct DrawItem {
    DrawSettings settings;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t sequence = 0;  // submission order; the last tie-breaker
};

/// A run of consecutive sorted items with the same material, texture and space: one draw call.
struct DrawBatch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    RenderSpace space = RenderSpace::World;
    uint32_t firstItem = 0;
    uint32_t itemCount = 0;
    uint32_t firstIndex = 0;  // into `SortedIndices()`
    uint32_t indexCount = 0;
};

/// The list of what would be drawn this frame, filled by scene renderers (sprites, particles,
/// UI canvases) and drawn by a graphics device. Headless runs fill it and draw nothing, so
/// tests can read what would be drawn. Pointers inside are valid for the frame only.
class RenderQueue {
public:
    /// A quad from its four corners in the order bottom-left, bottom-right, top-right, top-left.
    void AddQuad(const DrawSettings& settings, const Vertex (&corners)[4]);
    /// Triangles; `indices` count from the first of `vertices`.
    void AddMesh(const DrawSettings& settings, std::span<const Vertex> vertices,
                 std::span<const uint32_t> indices);

    /// Sorts the items (layer, order, depth, submission) and groups them into batches.
    void Finish();
    void Clear();

    const std::vector<DrawItem>& Items() const { return m_items; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    /// After `Finish`: every item's indices, in drawing order.
    const std::vector<uint32_t>& SortedIndices() const { return m_sortedIndices; }
    /// After `Finish`: one entry per draw call.
    const std::vector<DrawBatch>& Batches() const { return m_batches; }

    /// The items one component submitted, in drawing order after `Finish`.
    std::vector<const DrawItem*> ItemsFrom(ObjectId source) const;
    /// The vertices of one item, in index order.
    std::vector<Vertex> VerticesOf(const DrawItem& item) const;

private:
    std::vector<DrawItem> m_items;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    std::vector<uint32_t> m_sortedIndices;
    std::vector<DrawBatch> m_batches;
};

}  // namespace Engine

/*
 * Gathers submitted geometry into shared vertex and index lists, then turns it into sorted draw
 * batches. Quads and meshes take the same path, each call that has geometry appending one item.
 * Finish sorts the items and copies their indices into a second list in drawing order; the
 * vertices stay where they were added. Items keep offsets into the unsorted list and batches into
 * the sorted one, so the two kinds of offset must not be mixed.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

namespace Engine {

void RenderQueue::AddQuad(const DrawSettings& settings, const Vertex (&corners)[4]) {
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(settings, corners, kQuad);
}

void RenderQueue::AddMesh(const DrawSettings& settings, std::span<const Vertex> vertices,
                          std::span<const uint32_t> indices) {
    // Besides skipping a draw of nothing, this keeps the size minus 1 below from wrapping around
    // for an empty vertex list.
    if (vertices.empty() || indices.empty()) return;
    const uint32_t base = uint32_t(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    DrawItem item{settings, uint32_t(m_indices.size()), uint32_t(indices.size()),
                  uint32_t(m_items.size())};
    // Indices are moved to the mesh's place in the shared list: after 4 stored vertices, a quad's
    // 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7. One past the end is clamped to the mesh's last
    // vertex, so it cannot reach into another mesh.
    for (uint32_t index : indices)
        m_indices.push_back(base + std::min<uint32_t>(index, uint32_t(vertices.size()) - 1));
    m_items.push_back(item);
}

void RenderQueue::Finish() {
    std::sort(m_items.begin(), m_items.end(), [](const DrawItem& a, const DrawItem& b) {
        const DrawSettings& x = a.settings;
        const DrawSettings& y = b.settings;
        if (x.space != y.space) return x.space < y.space;
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        // std::sort does not keep equal elements in order, so the submission number decides ties
        // and the result is the same on each run.
        return a.sequence < b.sequence;
    });
    m_sortedIndices.clear();
    m_sortedIndices.reserve(m_indices.size());
    m_batches.clear();
    for (uint32_t i = 0; i < m_items.size(); ++i) {
        const DrawSettings& s = m_items[i].settings;
        // Only neighbours are merged: items with materials A, A, B, A give three batches, as
        // joining the last A to the first two would draw it before B.
        if (m_batches.empty() || m_batches.back().material != s.material ||
            m_batches.back().texture != s.texture || m_batches.back().space != s.space)
            m_batches.push_back({s.material, s.texture, s.space, i, 0,
                                 uint32_t(m_sortedIndices.size()), 0});
        DrawBatch& batch = m_batches.back();
        ++batch.itemCount;
        batch.indexCount += m_items[i].indexCount;
        auto first = m_indices.begin() + m_items[i].firstIndex;
        m_sortedIndices.insert(m_sortedIndices.end(), first, first + m_items[i].indexCount);
    }
}

void RenderQueue::Clear() {
    m_items.clear();
    m_vertices.clear();
    m_indices.clear();
    m_sortedIndices.clear();
    m_batches.clear();
}

// The pointers lead into the item list, so adding items, Finish or Clear makes them stale.
std::vector<const DrawItem*> RenderQueue::ItemsFrom(ObjectId source) const {
    std::vector<const DrawItem*> found;
    for (const DrawItem& item : m_items)
        if (item.settings.source == source) found.push_back(&item);
    return found;
}

std::vector<Vertex> RenderQueue::VerticesOf(const DrawItem& item) const {
    std::vector<Vertex> out;
    out.reserve(item.indexCount);
    for (uint32_t i = 0; i < item.indexCount; ++i)
        out.push_back(m_vertices[m_indices[item.firstIndex + i]]);
    return out;
}

}  // namespace Engine

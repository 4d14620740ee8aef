/*
 * Passes each triangle through four edge cuts, one per side of the rectangle, each working on the
 * polygon the last one left. Two buffers swap roles between cuts, and the fourth leaves its result
 * in `m_polygon`. What remains is split into triangles again and gathered in member buffers that
 * finally change places with the caller's.
 */
#include "engine/ui/MeshClipping.h"

#include <algorithm>

namespace Engine {
namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            a.color * (1 - t) + b.color * t};
}

bool Inside(const Rect& clip, Vector2 p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.XMax() && p.y <= clip.YMax();
}

// Keeps the part of `in` on the side of one edge where `distance` is at least 0.
template <class Distance>
void ClipToEdge(const std::vector<Vertex>& in, std::vector<Vertex>& out, Distance distance) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const Vertex& a = in[i];
        // The last corner pairs with the first to close the polygon; an empty input never reaches
        // this modulo.
        const Vertex& b = in[(i + 1) % in.size()];
        const float da = distance(a.position), db = distance(b.position);
        if (da >= 0) out.push_back(a);
        // The distances have opposite sides of zero here, so the divisor cannot be 0: 3 and -1
        // give t = 0.75, three quarters of the way to `b`.
        if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
    }
}

}  // namespace

void MeshClipping::Clip(const Rect& clip, std::vector<Vertex>& vertices,
                        std::vector<uint32_t>& indices) {
    if (std::all_of(vertices.begin(), vertices.end(),
                    [&](const Vertex& v) { return Inside(clip, v.position); }))
        return;
    m_vertices.clear();
    m_indices.clear();
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        m_polygon = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
        ClipToEdge(m_polygon, m_next, [&](Vector2 p) { return p.x - clip.x; });
        ClipToEdge(m_next, m_polygon, [&](Vector2 p) { return clip.XMax() - p.x; });
        ClipToEdge(m_polygon, m_next, [&](Vector2 p) { return p.y - clip.y; });
        ClipToEdge(m_next, m_polygon, [&](Vector2 p) { return clip.YMax() - p.y; });
        if (m_polygon.size() < 3) continue;
        const uint32_t first = uint32_t(m_vertices.size());
        m_vertices.insert(m_vertices.end(), m_polygon.begin(), m_polygon.end());
        // A fan from the first corner, which suffices because cutting a triangle by straight edges
        // leaves it convex: 5 corners give 3 triangles.
        for (uint32_t i = 1; i + 1 < m_polygon.size(); ++i)
            m_indices.insert(m_indices.end(), {first, first + i, first + i + 1});
    }
    vertices.swap(m_vertices);
    indices.swap(m_indices);
}

}  // namespace Engine

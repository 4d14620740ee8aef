#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {

/// One corner of a UI triangle: position in the element's own space (canvas units, origin at
/// its pivot, y up), texture coordinate (v from the bottom of the texture, as sprites and the
/// render queue have it) and colour.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

/// The triangles a UI graphic draws, rebuilt when the canvas draws it.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, into `vertices`

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }

    /// A rectangle (y up) showing a rectangle of texture coordinates (v up, its `y` the bottom
    /// edge, as `Sprite::UvRect` gives it).
    void AddQuad(const Rect& position, const Rect& uv, Color color) {
        const auto first = uint32_t(vertices.size());
        vertices.push_back({position.Min(), uv.Min(), color});
        vertices.push_back({{position.x, position.YMax()}, {uv.x, uv.YMax()}, color});
        vertices.push_back({position.Max(), uv.Max(), color});
        vertices.push_back({{position.XMax(), position.y}, {uv.XMax(), uv.y}, color});
        indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
        const auto first = uint32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
};

}  // namespace Engine

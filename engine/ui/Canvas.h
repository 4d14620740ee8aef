#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshClipping.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

class GameObject;
class Graphic;

/// The root of a screen-space UI: the elements below it are laid out over the whole screen,
/// in canvas units (screen pixels divided by the scale factor of a `CanvasScaler` on the same
/// object), and drawn over every camera, in hierarchy order (later siblings on top).
///
/// A canvas below another canvas is part of its root's layout and drawing.
class Canvas : public Renderer {
public:
    template <class V>
    void Fields(V& v) {
        v("m_sortingOrder", m_sortingOrder);
    }

    /// A graphic to draw or hit, as the last collection found it.
    struct Entry {
        Graphic* graphic;
        Matrix4 toWorld;  // the graphic's own space to screen pixels
        Rect rect;        // its rectangle in its own space
        CanvasGroup::State group;
        /// Where the masks above it let it show, in screen pixels, when `clipped`.
        Rect clip;
        bool clipped = false;
        /// Whether a point in screen pixels falls inside the rectangle and the masks above it
        /// (edges included).
        bool Contains(Vector2 point) const;
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderSpace Space() const override { return RenderSpace::Screen; }
    /// Lays the canvas out and adds a mesh per visible graphic (root canvases only).
    void Submit(RenderQueue& queue, const Camera* camera) override;
    void PreparePictures() const override;

    /// No canvas above it.
    bool IsRootCanvas() const;
    /// Screen pixels per canvas unit, from the scaler on this object (1 without one).
    float ScaleFactor() const;

    /// Places the canvas over the screen and every element below it at its rectangle,
    /// arranging grids first. Runs before pointer events are routed and before drawing; call it
    /// directly to read placements in between. A nested canvas refreshes its root.
    void RefreshLayout();
    /// The active, enabled graphics below the canvas in drawing order, with where they are.
    /// Reflects the last layout pass.
    void CollectGraphics(std::vector<Entry>& out) const;

    /// The root canvas of the hierarchy `object` is in, or null.
    static Canvas* RootOf(const GameObject& object);
    /// Enabled root canvases, in drawing order: by sorting order, then in the order in which
    /// they were enabled.
    static std::vector<Canvas*> RootCanvases();

private:
    std::vector<Entry> m_entries;  // reused between frames
    UiMesh m_mesh;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
    MeshClipping m_clipping;
};

}  // namespace Engine

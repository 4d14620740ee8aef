/*
 * Lays out a tree of UI elements and turns its graphics into screen-space meshes. On a root
 * canvas, Submit first fits the canvas to the screen and places the children, then collects the
 * enabled graphics with their matrix, rectangle, group state and clip, and finally builds, clips
 * and queues one mesh for each that can show. The layout must come first because the collected
 * entries copy its results. Nested canvases submit nothing themselves: their graphics are gathered
 * by the topmost canvas above them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

// Enabled canvases in the order they were enabled; entries of dead canvases resolve to null.
struct CanvasList {
    std::vector<Ref<Canvas>> canvases;
};

std::vector<Ref<Canvas>>& EnabledCanvases() {
    // The list belongs to the current Runtime, so canvases of different runtimes do not mix.
    return Runtime::Current().Extension<CanvasList>().canvases;
}

void LayOutChildren(GameObject& node, const Rect& nodeRect) {
    // The grid runs before the loop, so the loop reads the child rectangles as the grid left them.
    if (GridLayoutGroup* grid = node.GetComponent<GridLayoutGroup>())
        if (grid->Enabled()) grid->Arrange(nodeRect);
    for (Transform* child : node.transform().Children()) {
        RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
        if (!rect) continue;  // not a UI element: neither it nor its subtree is laid out
        const Vector2 pivot = rect->PivotPositionIn(nodeRect);
        // An element's position is its pivot's place in the parent's rectangle; z is kept because
        // layout works in the plane only.
        child->SetLocalPosition({pivot.x, pivot.y, child->LocalPosition().z});
        LayOutChildren(child->gameObject(), rect->RectIn(nodeRect));
    }
}

// Where the graphics below a node may show: the masks above it, each cut to its rectangle's
// screen-aligned bounds.
struct Clip {
    Rect rect;
    bool active = false;
};

// The clip is the box around the four transformed corners, so a rotated mask clips wider than its
// own shape: a square of side 2 turned by 45 degrees gives a box about 2.83 wide.
Clip ApplyMasksOf(const GameObject& node, const Matrix4& toWorld, const Rect& rect, Clip clip) {
    const RectMask* mask = node.GetComponent<RectMask>();
    if (!mask || !mask->Enabled()) return clip;
    Vector2 low{0, 0}, high{0, 0};
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the next bit bottom or top; corner 0 seeds both
        // bounds.
        const Vector4 p =
            toWorld * Vector4(i % 2 ? rect.XMax() : rect.x, i / 2 ? rect.YMax() : rect.y, 0, 1);
        low = i ? glm::min(low, Vector2(p)) : Vector2(p);
        high = i ? glm::max(high, Vector2(p)) : Vector2(p);
    }
    if (clip.active) {
        low = glm::max(low, clip.rect.Min());
        // Masks that do not overlap give an empty clip, not a negative size: low 50 and high 40
        // become 50 and 50, width 0.
        high = glm::max(glm::min(high, clip.rect.Max()), low);
    }
    return {{low.x, low.y, high.x - low.x, high.y - low.y}, true};
}

// Group and clip are passed by value, so what a node adds reaches its own graphics and its subtree
// but not its siblings. A parent's graphics come before those of its children, and children follow
// in hierarchy order.
void Collect(const GameObject& node, const Matrix4& toWorld, const Rect& rect,
             CanvasGroup::State group, Clip clip, std::vector<Canvas::Entry>& out) {
    // An inactive node ends the walk here, together with everything below it.
    if (!node.ActiveInHierarchy()) return;
    group = CanvasGroup::ApplyGroupsOf(node, group);
    clip = ApplyMasksOf(node, toWorld, rect, clip);
    for (const auto& c : node.Components())
        if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->Enabled())
            out.push_back({graphic, toWorld, rect, group, clip.rect, clip.active});
    for (const Transform* child : node.transform().Children()) {
        const RectTransform* childRect = child->gameObject().GetComponent<RectTransform>();
        if (!childRect) continue;
        Collect(child->gameObject(), toWorld * child->LocalMatrix(), childRect->RectIn(rect),
                group, clip, out);
    }
}

}  // namespace

bool Canvas::Entry::Contains(Vector2 point) const {
    // The clip is in world space, so it is tested before the point is brought into the element's
    // own space. Points on an edge count as inside.
    if (clipped && !(point.x >= clip.x && point.y >= clip.y && point.x <= clip.XMax() &&
                     point.y <= clip.YMax()))
        return false;
    const Vector4 local = glm::inverse(toWorld) * Vector4(point, 0, 1);
    return local.x >= rect.x && local.y >= rect.y && local.x <= rect.XMax() &&
           local.y <= rect.YMax();
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable() { EnabledCanvases().emplace_back(this); }

void Canvas::OnDisable() {
    // Entries whose canvas has died are swept out at the same time.
    std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& c) { return c.Get() == this || !c; });
}

bool Canvas::IsRootCanvas() const { return RootOf(gameObject()) == this; }

// The walk goes on to the top and keeps the last canvas found, so the topmost wins even if it is
// disabled. Null means there is none on the object or above it.
Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* root = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : EnabledCanvases())
        if (Canvas* c = ref.Get(); c && c->IsRootCanvas()) roots.push_back(c);
    // A stable sort keeps canvases of equal order in the order they were enabled.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->m_sortingOrder < b->m_sortingOrder;
    });
    return roots;
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->Enabled()) return 1;
    return scaler->ScaleFor({float(Screen::Width()), float(Screen::Height())});
}

void Canvas::RefreshLayout() {
    // Layout starts at the root, since a nested canvas is placed by its parents' rectangles.
    if (Canvas* root = RootOf(gameObject()); root != this) {
        if (root) root->RefreshLayout();
        return;
    }
    const float scale = ScaleFactor();
    const Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    RectTransform& rect = RectTransform::Of(gameObject());
    rect.m_anchorMin = rect.m_anchorMax = {0, 0};
    rect.m_pivot = {0.5f, 0.5f};
    // The size is in canvas units: a 1920 x 1080 screen at scale 2 gives 960 x 540 units, which
    // the transform's scale stretches back over the whole screen.
    rect.m_sizeDelta = screen / scale;
    rect.m_anchoredPosition = screen * 0.5f;

    // The canvas's own space is centred on the screen, one unit `scale` pixels wide.
    Transform& t = transform();
    // The parent's scale is divided out so that one unit ends up `scale` pixels wide: under a
    // parent scaled by 2, scale 3 needs a local scale of 1.5.
    const Vector3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vector3(1, 1, 1);
    t.SetPosition({screen.x * 0.5f, screen.y * 0.5f, t.Position().z});
    t.SetRotation(0);
    t.SetLocalScale({scale / parentScale.x, scale / parentScale.y, 1});
    LayOutChildren(gameObject(), rect.RectIn({}));
}

void Canvas::CollectGraphics(std::vector<Entry>& out) const {
    const RectTransform* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Collect(gameObject(), transform().LocalToWorld(), rect->RectIn({}), {}, {}, out);
}

// Uses the layout as it stands, since only the textures matter here. Graphics with a group alpha
// of 0 are skipped, as Submit skips them too, so their pictures stay undecoded.
void Canvas::PreparePictures() const {
    if (!IsRootCanvas()) return;
    std::vector<Entry> entries;
    CollectGraphics(entries);
    for (const Entry& e : entries) {
        const Texture* texture = e.graphic->MainTexture();
        if (texture && e.group.alpha > 0) texture->Pixels();
    }
}

void Canvas::Submit(RenderQueue& queue, const Camera* camera) {
    (void)camera;
    if (!IsRootCanvas()) return;
    RefreshLayout();
    m_entries.clear();
    CollectGraphics(m_entries);
    for (const Entry& e : m_entries) {
        if (e.group.alpha <= 0) continue;
        // The mesh is reused for each graphic, so what the last one left must be cleared first.
        m_mesh.Clear();
        e.graphic->OnPopulateMesh(m_mesh, e.rect);
        if (m_mesh.Empty()) continue;
        m_vertices.resize(m_mesh.vertices.size());
        bool seen = false;
        // World units are screen pixels here, because RefreshLayout scaled the root so. The
        // group's alpha multiplies the vertex's: 0.5 under a group at 0.5 gives 0.25.
        for (size_t i = 0; i < m_mesh.vertices.size(); ++i) {
            const UiVertex& v = m_mesh.vertices[i];
            const Vector4 p = e.toWorld * Vector4(v.position, 0, 1);
            m_vertices[i] = {{p.x, p.y}, v.uv, v.color.WithAlpha(v.color.a * e.group.alpha)};
            seen = seen || m_vertices[i].color.a > 0;
        }
        // Unclipped meshes use their indices in place. Clipping changes the list, so it works on a
        // copy, and the span is set only afterwards because the vector's storage may have moved.
        std::span<const uint32_t> indices = m_mesh.indices;
        if (e.clipped) {
            m_indices.assign(m_mesh.indices.begin(), m_mesh.indices.end());
            m_clipping.Clip(e.clip, m_vertices, m_indices);
            // Nothing of the mesh lies inside the masks.
            if (m_indices.empty()) continue;
            indices = m_indices;
        }
        // A blended mesh that is transparent at every corner changes no pixel (the shaders
        // scale their alpha by the vertex colour's); an invisible hit area costs no fill.
        const Material* material = e.graphic->MaterialForRendering();
        // A null material counts as blended here; an opaque one is drawn even when its vertices
        // are transparent.
        if (!seen && (!material || material->Blend() != BlendMode::Opaque)) continue;
        DrawSettings settings;
        settings.material = material;
        settings.texture = e.graphic->MainTexture();
        settings.space = RenderSpace::Screen;
        // These are the root's values, also for graphics under a nested canvas, whose own sorting
        // fields are not read here.
        settings.sortingLayer = m_sortingLayer;
        settings.sortingOrder = m_sortingOrder;
        settings.source = e.graphic->Id();
        queue.AddMesh(settings, m_vertices, indices);
    }
}

}  // namespace Engine

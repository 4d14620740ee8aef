#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A point given as fractions of the rectangle (0..1, y up), as a vertex of the picture.
UiVertex At(Vector2 f, const Rect& rect, const Rect& uv, Color color) {
    return {rect.Min() + f * rect.Size(), {uv.x + f.x * uv.width, uv.y + f.y * uv.height}, color};
}

// At least `size` along each axis where it has any extent, grown about the rectangle's origin
// (the element's pivot); an axis without extent stays empty.
Rect GrownToHold(const Rect& rect, Vector2 size) {
    Rect grown = rect;
    if (rect.width > 0 && rect.width < size.x) {
        grown.x = rect.x * size.x / rect.width;
        grown.width = size.x;
    }
    if (rect.height > 0 && rect.height < size.y) {
        grown.y = rect.y * size.y / rect.height;
        grown.height = size.y;
    }
    return grown;
}

}  // namespace

const Texture* Image::MainTexture() const {
    return m_sprite ? m_sprite->GetTexture().get() : nullptr;
}

void Image::OnPopulateMesh(UiMesh& mesh, const Rect& rect) const {
    const Rect uv = m_sprite ? m_sprite->UvRect() : Rect{0, 0, 1, 1};
    const float amount = std::clamp(m_fillAmount, 0.0f, 1.0f);
    if (m_type == Type::Sliced && m_sprite && m_sprite->Border() != Vector4(0)) {
        AddSliced(mesh, rect, uv);
    } else if (m_type != Type::Filled || amount >= 1) {
        mesh.AddQuad(rect, uv, m_color);
    } else if (amount > 0) {
        if (m_fillMethod == FillMethod::Radial360)
            AddRadialFill(mesh, rect, uv, amount);
        else
            AddLinearFill(mesh, rect, uv, amount);
    }
}

void Image::AddSliced(UiMesh& mesh, const Rect& placed, const Rect& uv) const {
    const Vector4 border = m_sprite->Border();  // left, bottom, right, top; texture pixels
    const Rect pixels = m_sprite->PixelRect();
    const float unit = 100.0f / m_sprite->PixelsPerUnit();
    float left = border.x * unit, bottom = border.y * unit;
    float right = border.z * unit, top = border.w * unit;
    const Rect rect = m_keepBordersWhole ? GrownToHold(placed, {left + right, bottom + top})
                                         : placed;
    // Borders in canvas units, shrunk together when the rectangle cannot hold them.
    const float fitX = left + right > rect.width ? rect.width / (left + right) : 1.0f;
    const float fitY = bottom + top > rect.height ? rect.height / (bottom + top) : 1.0f;
    left *= fitX;
    right *= fitX;
    bottom *= fitY;
    top *= fitY;
    const float xs[] = {rect.x, rect.x + left, rect.XMax() - right, rect.XMax()};
    const float ys[] = {rect.y, rect.y + bottom, rect.YMax() - top, rect.YMax()};
    const float us[] = {uv.x, uv.x + uv.width * border.x / pixels.width,
                        uv.XMax() - uv.width * border.z / pixels.width, uv.XMax()};
    const float vs[] = {uv.y, uv.y + uv.height * border.y / pixels.height,
                        uv.YMax() - uv.height * border.w / pixels.height, uv.YMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            if (part.width <= 0 || part.height <= 0) continue;
            mesh.AddQuad(part,
                         {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]},
                         m_color);
        }
}

void Image::AddLinearFill(UiMesh& mesh, const Rect& rect, const Rect& uv, float amount) const {
    // The drawn part as fractions of the rectangle, from the origin's edge.
    Vector2 from{0, 0}, to{1, 1};
    const bool fromFarEdge = m_fillOrigin == 1;
    float& low = m_fillMethod == FillMethod::Horizontal ? from.x : from.y;
    float& high = m_fillMethod == FillMethod::Horizontal ? to.x : to.y;
    if (fromFarEdge)
        low = 1 - amount;
    else
        high = amount;
    const Rect part{rect.x + from.x * rect.width, rect.y + from.y * rect.height,
                    (to.x - from.x) * rect.width, (to.y - from.y) * rect.height};
    // Texture rectangle of the same part.
    const Rect partUv{uv.x + from.x * uv.width, uv.y + from.y * uv.height,
                      (to.x - from.x) * uv.width, (to.y - from.y) * uv.height};
    mesh.AddQuad(part, partUv, m_color);
}

void Image::AddRadialFill(UiMesh& mesh, const Rect& rect, const Rect& uv, float amount) const {
    // Angles are measured in the unit square around the centre, so a quarter fill always ends
    // on a corner's diagonal whatever the rectangle's proportions.
    constexpr float kPi = std::numbers::pi_v<float>;
    static constexpr float kStartAngles[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom right top left
    const float start = kStartAngles[std::clamp(m_fillOrigin, 0, 3)];
    const float direction = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    auto edgePoint = [](float angle) {
        const Vector2 d{std::cos(angle), std::sin(angle)};
        const Vector2 onSquare = d / std::max(std::abs(d.x), std::abs(d.y));
        return (onSquare + Vector2(1, 1)) * 0.5f;
    };

    // The rim of the drawn sector: its first edge point, every corner it passes, its last.
    std::vector<Vector2> rim{edgePoint(start)};
    float cornerSweeps[4];
    for (int k = 0; k < 4; ++k) {
        float s = std::fmod(direction * (kPi / 4 + float(k) * kPi / 2 - start), 2 * kPi);
        cornerSweeps[k] = s <= 0 ? s + 2 * kPi : s;
    }
    std::sort(std::begin(cornerSweeps), std::end(cornerSweeps));
    for (float s : cornerSweeps)
        if (s < sweep) rim.push_back(edgePoint(start + direction * s));
    rim.push_back(edgePoint(start + direction * sweep));

    const UiVertex centre = At({0.5f, 0.5f}, rect, uv, m_color);
    for (size_t i = 0; i + 1 < rim.size(); ++i)
        mesh.AddTriangle(centre, At(rim[i], rect, uv, m_color), At(rim[i + 1], rect, uv, m_color));
}

bool Image::SetAnimatedValue(AnimatedProperty property, float value) {
    if (property == AnimatedProperty::Fill) {
        m_fillAmount = value;
        return true;
    }
    return Graphic::SetAnimatedValue(property, value);
}

}  // namespace Engine

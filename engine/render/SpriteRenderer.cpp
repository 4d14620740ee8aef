#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {

bool SetAnimatedColorChannel(Color& color, AnimatedProperty property, float value) {
    switch (property) {
        case AnimatedProperty::ColorR: color.r = value; return true;
        case AnimatedProperty::ColorG: color.g = value; return true;
        case AnimatedProperty::ColorB: color.b = value; return true;
        case AnimatedProperty::ColorA:
        case AnimatedProperty::Alpha: color.a = value; return true;
        default: return false;
    }
}

void SpriteRenderer::WorldCorners(Vector2 (&corners)[4]) const {
    Rect b = m_sprite ? m_sprite->LocalBounds() : Rect{};
    float x0 = b.x, x1 = b.XMax(), y0 = b.y, y1 = b.YMax();
    if (m_flipX) x0 = -x0, x1 = -x1;
    if (m_flipY) y0 = -y0, y1 = -y1;
    const Matrix4 world = transform().LocalToWorld();
    const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) corners[i] = Vector2(world * Vector4(local[i], 0, 1));
}

void SpriteRenderer::Submit(RenderQueue& queue, const Camera*) {
    if (!m_sprite || !m_sprite->GetTexture()) return;
    DrawSettings s = BaseSettings();
    s.material = m_material.get();
    s.texture = m_sprite->GetTexture().get();
    Vector2 p[4];
    WorldCorners(p);
    const Rect uv = m_sprite->UvRect();
    const Vertex corners[4] = {{p[0], {uv.x, uv.y}, m_color},
                               {p[1], {uv.XMax(), uv.y}, m_color},
                               {p[2], {uv.XMax(), uv.YMax()}, m_color},
                               {p[3], {uv.x, uv.YMax()}, m_color}};
    queue.AddQuad(s, corners);
}

void SpriteRenderer::PreparePictures() const {
    if (m_sprite && m_sprite->GetTexture()) m_sprite->GetTexture()->Pixels();
}

bool SpriteRenderer::SetAnimatedValue(AnimatedProperty property, float value) {
    return SetAnimatedColorChannel(m_color, property, value);
}

}  // namespace Engine

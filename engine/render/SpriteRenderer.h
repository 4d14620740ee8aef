#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/AnimationTarget.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Material;
class Sprite;

/// Draws a sprite at its object's placement, tinted by a colour. One quad per camera that
/// sees the object; a sprite of the same texture and material as its neighbours in sorting
/// order shares their draw call.
class SpriteRenderer : public Renderer, public AnimationTarget {
public:
    template <class V>
    void Fields(V& v) {
        v("m_sprite", m_sprite);
        v("m_color", m_color);
        v("m_flipX", m_flipX);
        v("m_flipY", m_flipY);
        v("m_material", m_material);
        v("m_sortingLayer", m_sortingLayer);
        v("m_sortingOrder", m_sortingOrder);
    }

    /// Nothing is drawn without one. Shared with the sprite's atlas or loader.
    std::shared_ptr<Sprite> m_sprite;
    /// Multiplies the sprite's pixels.
    Color m_color = Color::White();
    /// Mirror the sprite about its pivot.
    bool m_flipX = false;
    bool m_flipY = false;
    /// Null: the default sprite material.
    std::shared_ptr<Material> m_material;

    void Submit(RenderQueue& queue, const Camera* camera) override;
    void PreparePictures() const override;
    bool SetAnimatedValue(AnimatedProperty property, float value) override;

    /// The four corners in world space, bottom-left, bottom-right, top-right, top-left; the
    /// sprite's local bounds at the object's placement.
    void WorldCorners(Vector2 (&corners)[4]) const;
};

/// Sets one channel of a colour from an animated value; false for non-colour properties.
bool SetAnimatedColorChannel(Color& color, AnimatedProperty property, float value);

}  // namespace Engine

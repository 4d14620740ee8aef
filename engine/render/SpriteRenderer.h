#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Rect.h"
#include "engine/render/AnimationTarget.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Material;
class Sprite;

/// Draws a sprite at its object's placement, tinted by a colour: once, or repeated over a
/// rectangle of `m_size` around the pivot (tiled), the tile at the pivot where the sprite drawn
/// once would be. One quad per tile and camera that sees the object; a sprite of the same
/// texture and material as its neighbours in sorting order shares their draw call.
class SpriteRenderer : public Renderer, public AnimationTarget {
public:
    enum class DrawMode { Simple, Tiled };
    /// A tiled rectangle covers at most this many tiles along each side.
    static constexpr float kMaxTilesPerSide = 64;

    template <class V>
    void Fields(V& v) {
        v("m_sprite", m_sprite);
        v("m_drawMode", m_drawMode);
        v("m_size", m_size);
        v("m_color", m_color);
        v("m_flipX", m_flipX);
        v("m_flipY", m_flipY);
        v("m_material", m_material);
        v("m_sortingLayer", m_sortingLayer);
        v("m_sortingOrder", m_sortingOrder);
    }

    /// Nothing is drawn without one. Shared with the sprite's atlas or loader.
    std::shared_ptr<Sprite> m_sprite;
    DrawMode m_drawMode = DrawMode::Simple;
    /// The tiled rectangle in the object's own units (before its scale), at most
    /// `kMaxTilesPerSide` tiles a side; unused when simple.
    Vector2 m_size{1, 1};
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
    /// sprite's local bounds (or the tiled rectangle) at the object's placement.
    void WorldCorners(Vector2 (&corners)[4]) const;
    /// The drawn rectangle in the object's own space, pivot at the origin, before flipping.
    Rect LocalRect() const;

private:
    /// Adds the part `part` (own space, inside one tile) of the tile whose own rectangle is
    /// `tile`.
    void AddPart(RenderQueue& queue, const DrawSettings& settings, const Matrix4& world,
                 const Rect& tile, const Rect& part) const;
};

/// Sets one channel of a colour from an animated value; false for non-colour properties.
bool SetAnimatedColorChannel(Color& color, AnimatedProperty property, float value);

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::SpriteRenderer::DrawMode> {
    static constexpr std::string_view names[] = {"Simple", "Tiled"};
};

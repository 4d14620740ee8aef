#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"

namespace Tarvo {

/// Paints particle effects, sprites, images and one text in the colour of a type in the
/// current level's palette. Repaints only when asked (and once when created).
class SkinColorDisplay : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleSystem>> m_particles;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_sprites;
    std::vector<Engine::Ref<Engine::Image>> m_images;
    /// Colour type: 0 and 1 the balls' colours, any other value the hole lines'.
    int m_type = 0;
    /// Gets a glow in the colour; may be absent.
    Engine::Ref<Engine::SdfText> m_text;

    template <class V>
    void Fields(V& v) {
        v("m_particles", m_particles);
        v("m_sprites", m_sprites);
        v("m_images", m_images);
        v("m_type", m_type);
        v("m_text", m_text);
    }

    void SetType(int p_type);
    void UpdateDisplay();

    void Awake() override { UpdateDisplay(); }

    /// The name of a skin collection cell's copy, painted translucent.
    static constexpr const char* kCellSkinClone = "CellSkin(Clone)";
};

}  // namespace Tarvo

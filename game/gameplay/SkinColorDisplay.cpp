/*
 * Looks up one colour for the type and copies it into each wired target, skipping empty
 * references. Nothing here watches the palette, so a change there shows only after another
 * UpdateDisplay call.
 */
#include "game/gameplay/SkinColorDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/PaletteGradient.h"
#include "game/gameplay/TextWidgets.h"

namespace Tarvo {

void SkinColorDisplay::SetType(int p_type) {
    m_type = p_type;
    UpdateDisplay();
}

void SkinColorDisplay::UpdateDisplay() {
    const Engine::Color c = GameController::SkinColor(m_type);
    for (const auto& particle : m_particles) {
        if (!particle) continue;
        particle->m_colorOverLifetimeEnabled = true;
        particle->m_colorOverLifetime = PaletteGradient(c);
    }
    for (const auto& sprite : m_sprites)
        if (sprite) sprite->m_color = c;
    for (const auto& image : m_images) {
        if (!image) continue;
        // The copy takes 0.25 in place of the colour's own alpha; other images keep the alpha that
        // came with the colour.
        image->m_color =
            image->gameObject().Name() == kCellSkinClone ? Engine::Color{c.r, c.g, c.b, 0.25f} : c;
    }
    if (Engine::SdfText* text = m_text.Get()) SetGlow(&text->FontMaterial(), c);
}

}  // namespace Tarvo

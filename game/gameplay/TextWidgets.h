#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/SdfFontAsset.h"

namespace Tarvo {

/// Writes a text widget's string; nothing when the widget is unwired or gone.
template <class T>
void SetText(const Engine::Ref<T>& p_widget, std::string p_text) {
    if (T* widget = p_widget.Get()) widget->m_text = std::move(p_text);
}

/// Turns on the glow of a distance-field text's material, in `p_color`.
inline void SetGlow(Engine::Material* p_material, Engine::Color p_color) {
    if (!p_material) return;
    p_material->EnableKeyword(Engine::SdfFontAsset::kGlowKeyword);
    p_material->SetColor(Engine::SdfFontAsset::kGlowColor, p_color);
}

/// Turns the glow of a distance-field text's material off.
inline void ClearGlow(Engine::Material* p_material) {
    if (p_material) p_material->DisableKeyword(Engine::SdfFontAsset::kGlowKeyword);
}

}  // namespace Tarvo

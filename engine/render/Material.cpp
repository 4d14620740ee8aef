/*
 * Keeps a material's properties in one map per type and its keywords in a sorted vector. Lookups
 * of unset names return a default, so `HasProperty` is what tells an unset value from one set to
 * that default.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

// `m_name` is declared before `m_shader`, so the shader's name is read before the pointer is moved
// away. Swapping the members would break this.
Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_name(name.empty() && shader ? shader->Name() : std::move(name)),
      m_shader(std::move(shader)) {}

// The maps are copied but the textures in them are shared: setting a property on the copy leaves
// `other` alone.
std::shared_ptr<Material> Material::CopyOf(const Material& other) {
    auto copy = std::make_shared<Material>(other.m_shader, other.m_name);
    copy->m_textures = other.m_textures;
    copy->m_floats = other.m_floats;
    copy->m_colors = other.m_colors;
    copy->m_keywords = other.m_keywords;
    copy->m_blend = other.m_blend;
    return copy;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // Null removes the entry, so the map holds no null textures and `HasProperty` turns false.
    if (texture) m_textures[name] = std::move(texture);
    else m_textures.erase(name);
}

Texture* Material::GetTexture(std::string_view name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

float Material::GetFloat(std::string_view name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(std::string_view name) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::White() : it->second;
}

bool Material::HasProperty(std::string_view name) const {
    return m_textures.contains(name) || m_floats.contains(name) || m_colors.contains(name);
}

void Material::EnableKeyword(const std::string& keyword) {
    // Inserting at the lower bound keeps the order that `IsKeywordEnabled` needs for its binary
    // search: B goes between A and C, and a second B is dropped.
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    if (it == m_keywords.end() || *it != keyword) m_keywords.insert(it, keyword);
}

void Material::DisableKeyword(std::string_view keyword) { std::erase(m_keywords, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

}  // namespace Engine

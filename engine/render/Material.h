#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {

class Shader;
class Texture;

/// How a draw mixes with what is already in the target.
enum class BlendMode {
    Alpha,     // straight alpha over
    Additive,  // source × alpha added
    Opaque,    // replaces the target
};

/// A shader with named properties: textures, floats and colours, plus keywords that select a
/// variant of the shader (`EnableKeyword("GLOW_ON")`). Property names are the shader's uniform
/// names. Shared (`std::shared_ptr`); draw items only point at it for the frame.
class Material : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    /// An independent copy: same shader, properties, keywords and blend mode.
    static std::shared_ptr<Material> CopyOf(const Material& other);

    const std::string& Name() const override { return m_name; }
    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }

    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    /// Null when unset.
    Texture* GetTexture(std::string_view name) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    /// 0 when unset.
    float GetFloat(std::string_view name) const;
    void SetColor(const std::string& name, Color value) { m_colors[name] = value; }
    /// Opaque white when unset.
    Color GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// Sorted, without duplicates.
    const std::vector<std::string>& Keywords() const { return m_keywords; }

    BlendMode Blend() const { return m_blend; }
    void SetBlend(BlendMode blend) { m_blend = blend; }

    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const {
        return m_textures;
    }
    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return m_colors; }

private:
    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Color, std::less<>> m_colors;
    std::vector<std::string> m_keywords;
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::BlendMode> {
    static constexpr std::string_view names[] = {"Alpha", "Additive", "Opaque"};
};

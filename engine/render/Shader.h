#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

enum class ShaderStage { Vertex, Fragment };

/// A GLSL ES 3.00 program source. One text holds both stages: the vertex part inside
/// `#ifdef VERTEX`, the fragment part inside `#ifdef FRAGMENT`; the backend compiles it once per
/// stage and per set of enabled material keywords, each keyword becoming a `#define`.
///
/// The engine feeds every program the same inputs: attributes `a_position` (vec2),
/// `a_uv` (vec2, (0, 0) at the image's bottom-left corner) and `a_color` (vec4), the uniform `u_matrix`
/// (mat4, to clip space) and the sampler `_MainTex`; material properties become uniforms of
/// their own names (float, vec4 for colours, sampler2D for textures).
class Shader : public Object {
public:
    Shader(std::string name, std::string source);
    /// Reads a shader file; throws `RenderFileError` when it cannot be read or lacks a stage.
    static std::shared_ptr<Shader> Load(const std::string& path);

    const std::string& Name() const override { return m_name; }
    const std::string& Source() const { return m_source; }

    /// The complete text of one stage: the version line, the stage's define and one define per
    /// keyword, then the source.
    std::string StageSource(ShaderStage stage, const std::vector<std::string>& keywords) const;

private:
    std::string m_name;
    std::string m_source;
};

}  // namespace Engine

#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/GlApi.h"

#include "engine/core/Color.h"

namespace Engine {

class Shader;

/// One linked variant of a shader: its two stages compiled with one set of keyword defines.
/// Attribute locations are fixed (`kPosition`, `kUv`, `kColor`) so every program reads the
/// same vertex layout. Owns its GL program; needs the context current.
class GlProgram {
public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kUv = 1;
    static constexpr GLuint kColor = 2;

    /// Throws `RenderFileError` with the compiler's log when a stage or the link fails.
    GlProgram(const Shader& shader, const std::vector<std::string>& keywords);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Handle() const { return m_program; }
    /// -1 when the program has no active uniform of that name.
    GLint Uniform(const std::string& name);

    /// A material's float or colour property. A program keeps its uniforms from draw to draw,
    /// so `ResetUnset` afterwards gives every property that an earlier material set and this
    /// one did not its unset value (0, opaque white), as `Material` reads them.
    void SetFloat(GLint location, float value);
    void SetColor(GLint location, Color value);
    void ResetUnset();

private:
    struct SetProperty {
        GLint location;
        bool color;
        bool setNow;
    };
    void Remember(GLint location, bool color);

    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
    std::vector<SetProperty> m_set;
};

}  // namespace Engine

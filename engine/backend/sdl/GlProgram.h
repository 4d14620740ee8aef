#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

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

private:
    GLuint m_program = 0;
    std::unordered_map<std::string, GLint> m_uniforms;
};

}  // namespace Engine

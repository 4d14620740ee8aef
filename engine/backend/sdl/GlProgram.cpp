/*
 * Compiles a shader's vertex and fragment stages with a keyword list, links them and manages the
 * program's uniforms. Uniform looks up locations once and remembers them; SetFloat and SetColor
 * write a value and note its location in m_set. ResetUnset then closes the material's turn by
 * clearing what it left out. These setters act on GL's current program, so this one must be in use
 * first.
 */
#include "engine/backend/sdl/GlProgram.h"

#include <algorithm>

#include "engine/render/RenderFileError.h"
#include "engine/render/Shader.h"

namespace Engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero; at least one byte is kept so that an empty
    // log still has a buffer.
    std::string log(size_t(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}

// The caller owns the returned stage object; on failure it is deleted here before the throw.
GLuint Compile(const Shader& shader, ShaderStage stage, const std::vector<std::string>& keywords) {
    const std::string text = shader.StageSource(stage, keywords);
    GLuint object =
        glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* source = text.c_str();
    glShaderSource(object, 1, &source, nullptr);
    glCompileShader(object);
    GLint ok = GL_FALSE;
    glGetShaderiv(object, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(object, false);
        glDeleteShader(object);
        throw RenderFileError("shader '" + shader.Name() + "' (" +
                              (stage == ShaderStage::Vertex ? "vertex" : "fragment") +
                              ") does not compile: " + log);
    }
    return object;
}

}  // namespace

GlProgram::GlProgram(const Shader& shader, const std::vector<std::string>& keywords) {
    GLuint vertex = Compile(shader, ShaderStage::Vertex, keywords);
    GLuint fragment = 0;
    try {
        fragment = Compile(shader, ShaderStage::Fragment, keywords);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Attribute locations take effect at link time, so they must be bound before glLinkProgram.
    glBindAttribLocation(m_program, kPosition, "a_position");
    glBindAttribLocation(m_program, kUv, "a_uv");
    glBindAttribLocation(m_program, kColor, "a_color");
    glLinkProgram(m_program);
    // The program keeps what it needs; the stage objects can go now.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(m_program, true);
        // A throwing constructor does not run the destructor, so the program is deleted here.
        glDeleteProgram(m_program);
        throw RenderFileError("shader '" + shader.Name() + "' does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_program);
}

GLint GlProgram::Uniform(const std::string& name) {
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end()) return it->second;
    GLint location = glGetUniformLocation(m_program, name.c_str());
    // A location of -1 is remembered too, so an absent name costs one GL query, not one per draw.
    m_uniforms.emplace(name, location);
    return location;
}

void GlProgram::SetFloat(GLint location, float value) {
    glUniform1f(location, value);
    Remember(location, false);
}

void GlProgram::SetColor(GLint location, Color value) {
    glUniform4f(location, value.r, value.g, value.b, value.a);
    Remember(location, true);
}

// Keeps one entry per location, so a property set again is marked, not added twice.
void GlProgram::Remember(GLint location, bool color) {
    for (SetProperty& p : m_set)
        if (p.location == location) {
            p.setNow = true;
            return;
        }
    m_set.push_back({location, color, true});
}

// If one material sets a float and a colour and the next just the float, the colour is written as
// 1, 1, 1, 1 and leaves m_set, since it now holds its unset value. The float stays with setNow
// false, ready for the next material.
void GlProgram::ResetUnset() {
    for (const SetProperty& p : m_set) {
        if (p.setNow) continue;
        if (p.color)
            glUniform4f(p.location, 1, 1, 1, 1);
        else
            glUniform1f(p.location, 0);
    }
    std::erase_if(m_set, [](const SetProperty& p) { return !p.setNow; });
    for (SetProperty& p : m_set) p.setNow = false;
}

}  // namespace Engine

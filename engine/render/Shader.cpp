/*
 * Loads shader files and produces the text of each stage from the single source they hold. Load
 * checks the structure of the text only, that both stage blocks exist and conditionals balance;
 * the GLSL is not compiled here. StageSource then puts the defines in front that select one of the
 * blocks.
 */
#include "engine/render/Shader.h"

#include <fstream>
#include <sstream>

#include "engine/render/RenderFileError.h"

namespace Engine {
namespace {

// Conditional blocks opened minus those closed; a file cut short leaves some open.
int OpenConditionals(const std::string& source) {
    std::istringstream lines(source);
    int open = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blanks may stand before the # and after it, so "  #  ifdef X" counts too.
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        const size_t start = line.find_first_not_of(" \t", hash + 1);
        if (start == std::string::npos) continue;
        // The directive ends at a blank or a bracket, so "#if(X)" reads as "if". When neither
        // follows, the length comes out larger than the rest of the line and substr takes all that
        // is left.
        const std::string directive =
            line.substr(start, line.find_first_of(" \t(", start) - start);
        if (directive == "if" || directive == "ifdef" || directive == "ifndef") ++open;
        if (directive == "endif") --open;
    }
    return open;
}

}  // namespace

Shader::Shader(std::string name, std::string source)
    : m_name(std::move(name)), m_source(std::move(source)) {}

std::shared_ptr<Shader> Shader::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderFileError("shader file '" + path + "' cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    for (const char* stage : {"VERTEX", "FRAGMENT"})
        if (source.find(std::string("#ifdef ") + stage) == std::string::npos)
            throw RenderFileError("shader file '" + path + "' has no '#ifdef " + stage +
                                  "' part");
    if (OpenConditionals(source) != 0)
        throw RenderFileError("shader file '" + path +
                              "' has an #if without its #endif, or the reverse");
    // "shaders/blur.glsl" gives "blur". Without a slash the search returns npos, and adding 1
    // wraps to 0, which keeps the whole path.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    return std::make_shared<Shader>(std::move(name), std::move(source));
}

std::string Shader::StageSource(ShaderStage stage, const std::vector<std::string>& keywords) const {
    // GLSL ES requires the version line before anything else, so the defines have to follow it.
    std::string text = "#version 300 es\n";
    text += stage == ShaderStage::Vertex ? "#define VERTEX\n" : "#define FRAGMENT\n";
    for (const std::string& keyword : keywords) text += "#define " + keyword + "\n";
    // Restarts the line count, so that compiler messages give line numbers of the source itself,
    // whatever number of keywords was added above.
    text += "#line 1\n";
    text += m_source;
    return text;
}

}  // namespace Engine

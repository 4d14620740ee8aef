/*
 * Builds a material from a JSON document in two steps. The settings with fixed names are read into
 * a `MaterialFile`; then the shader, keywords and property tables are resolved and set on a new
 * `Material`. The helpers report a bad value as a `JsonError` that carries its field, and `Load`
 * turns that into an error for the file, so a half-filled material is not returned.
 */
#include "engine/render/MaterialLoader.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// Holds just the members with fixed names. The property tables have free keys and are read
// straight from the document.
struct MaterialFile {
    std::string shader;
    BlendMode blend = BlendMode::Alpha;
    std::vector<std::string> keywords;

    template <class V>
    void Fields(V& v) {
        v("shader", shader);
        v("blend", blend);
        v("keywords", keywords);
    }
};

// Tests ASCII ranges directly, so the locale plays no part. "_MainTex" passes; "2x" and the empty
// string fail.
bool IsIdentifier(const std::string& name) {
    auto letter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (name.empty() || !letter(name[0])) return false;
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return true;
}

// Applies `read(value, field)` to each member of the property table `key`, if present.
template <class Read>
void ForEachProperty(const Json& document, const char* key, Read read) {
    auto table = document.find(key);
    // A missing table is no error: the material simply gets no properties of that type.
    if (table == document.end()) return;
    if (!table->is_object()) JsonReader::WrongKind(*table, "an object of properties", key);
    for (const auto& member : table->items()) {
        const std::string field = JsonReader::Join(key, member.key());
        // The key is checked before `read` runs, so a bad name never reaches the material.
        if (!IsIdentifier(member.key())) throw JsonError(field, "is not a GLSL identifier");
        read(member.key(), member.value(), field);
    }
}

std::shared_ptr<Shader> FindShader(const std::string& name) {
    // A bare name gets a second try: "glow" is sought as "glow", then as "shaders/glow", while
    // "fx/glow" is tried once, as written.
    if (std::shared_ptr<Shader> shader = Resources::Load<Shader>(name)) return shader;
    if (name.find('/') == std::string::npos) return Resources::Load<Shader>("shaders/" + name);
    return nullptr;
}

template <class T>
std::shared_ptr<T> LoadNamed(const std::string& name, const std::string& field, const char* kind) {
    std::shared_ptr<T> asset;
    try {
        if constexpr (std::is_same_v<T, Shader>)
            asset = FindShader(name);
        else
            asset = Resources::Load<T>(name);
    } catch (const std::exception& error) {
        // Any standard exception from loading becomes a `JsonError`, so the message points at the
        // field that named the asset and `Load` can catch it.
        throw JsonError(field,
                        std::string(kind) + " \"" + name + "\" cannot be loaded: " + error.what());
    }
    // Stands after the try block, so this error is not caught above and wrapped a second time.
    if (!asset) throw JsonError(field, "there is no " + std::string(kind) + " \"" + name + "\"");
    return asset;
}

}  // namespace

std::shared_ptr<Material> MaterialLoader::Load(const AssetFile& file) {
    const Json document = JsonAssetFile::ReadObject(file);
    MaterialFile settings;
    // The listed keys are the tables that `MaterialFile` does not declare; `ForEachProperty` reads
    // them below.
    JsonAssetFile::Apply(file, document, settings, {"textures", "floats", "colors"});
    try {
        std::shared_ptr<Shader> shader;
        // An empty shader name is accepted and leaves the material with a null shader; a name that
        // finds nothing throws.
        if (!settings.shader.empty())
            shader = LoadNamed<Shader>(settings.shader, "shader", "shader");
        auto material = std::make_shared<Material>(std::move(shader), file.AssetName());
        material->SetBlend(settings.blend);
        for (size_t i = 0; i < settings.keywords.size(); ++i) {
            if (!IsIdentifier(settings.keywords[i]))
                throw JsonError(JsonReader::Index("keywords", i), "is not a GLSL identifier");
            // Repeated keywords collapse into one and their order in the file does not matter,
            // since the material keeps them sorted and unique.
            material->EnableKeyword(settings.keywords[i]);
        }
        ForEachProperty(document, "textures",
                        [&](const std::string& name, const Json& value, const std::string& field) {
                            const std::string texture = JsonReader::ReadString(value, field);
                            // `LoadNamed` throws rather than return null, so this never turns into
                            // the removal that `SetTexture` does for a null texture.
                            material->SetTexture(name,
                                                 LoadNamed<Texture>(texture, field, "texture"));
                        });
        ForEachProperty(document, "floats",
                        [&](const std::string& name, const Json& value, const std::string& field) {
                            material->SetFloat(name, JsonReader::ReadFloat(value, field));
                        });
        ForEachProperty(document, "colors",
                        [&](const std::string& name, const Json& value, const std::string& field) {
                            material->SetColor(name, JsonReader::ReadColor(value, field));
                        });
        return material;
    } catch (const JsonError& error) {
        throw JsonAssetFile::Error(file, error);
    }
}

}  // namespace Engine

/*
 * Parses a scene document once, checks its outer shape, and creates its objects in a scene on each
 * later build. `FromFile` lets through only an object whose single member is the list `objects`,
 * which `Build` relies on. `RegisterScenes` joins the two by giving the scene manager a builder
 * for each file it loads.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/HierarchyReader.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"

namespace Engine {

SceneFile::SceneFile(std::string label, nlohmann::json document)
    : m_label(std::move(label)), m_document(std::move(document)) {}

void SceneFile::Build(Scene& scene) const {
    HierarchyReader reader(m_label, scene);
    try {
        // The const `operator[]` must not be asked for a missing key; `FromFile` has already made
        // sure that this one is there.
        const nlohmann::json& objects = m_document["objects"];
        for (size_t i = 0; i < objects.size(); ++i)
            reader.Create(objects[i], nullptr, JsonReader::Index("objects", i));
        // Runs after the loop, so all root objects exist before fields are applied.
        reader.ApplyFields();
    } catch (const nlohmann::json::exception& error) {
        throw AssetError(m_label, Json::Problem(error));
    }
}

std::shared_ptr<SceneFile> SceneFile::FromFile(const AssetFile& file) {
    nlohmann::json document = JsonAssetFile::ReadDocument(file);
    try {
        if (!document.is_object()) JsonReader::WrongKind(document, "an object", "");
        for (const auto& member : document.items())
            if (member.key() != "objects") throw JsonError(member.key(), "unknown field");
        auto objects = document.find("objects");
        if (objects == document.end()) throw JsonError("objects", "is missing");
        if (!objects->is_array()) JsonReader::WrongKind(*objects, "a list of objects", "objects");
    } catch (const JsonError& error) {
        throw JsonAssetFile::Error(file, error);
    }
    return std::make_shared<SceneFile>(file.Label(), std::move(document));
}

void SceneFile::RegisterScenes(std::string_view folder) {
    // The lambda holds its own `shared_ptr`, which keeps the parsed document alive for as long as
    // the builder is registered.
    for (std::shared_ptr<SceneFile> file : Resources::LoadAll<SceneFile>(folder))
        SceneManager::RegisterScene(file->Name(), [file](Scene& scene) { file->Build(scene); });
}

}  // namespace Engine

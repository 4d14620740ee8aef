#include "engine/assets/DataAssets.h"

#include "engine/assets/HierarchyReader.h"

namespace Engine {
namespace {

class PrefabNames : public JsonReferenceResolver {
public:
    Object& Resolve(const nlohmann::json& value, const std::string& field) const override {
        if (!value.is_string()) JsonReader::WrongKind(value, "a prefab name", field);
        return HierarchyReader::ResolvePrefab(value, field);
    }
};

}  // namespace

nlohmann::json DataAssets::Parse(const AssetFile& file, const std::string& type) {
    nlohmann::json document = JsonAssetFile::ReadObject(file);
    auto declared = document.find("type");
    if (declared == document.end() || *declared != type)
        throw AssetError(file.Label(), {}, "type", "expected \"" + type + "\"");
    return document;
}

bool DataAssets::Declares(const AssetFile& file, const std::string& type) {
    nlohmann::json document;
    try {
        document = JsonAssetFile::ReadDocument(file);
    } catch (const AssetError&) {
        return true;
    }
    if (!document.is_object()) return false;
    auto declared = document.find("type");
    return declared != document.end() && *declared == type;
}

const JsonReferenceResolver& DataAssets::PrefabReferences() {
    static const PrefabNames resolver;
    return resolver;
}

}  // namespace Engine

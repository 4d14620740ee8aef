#include "engine/assets/JsonAssetFile.h"

#include "engine/assets/JsonRecord.h"

namespace Engine {

nlohmann::json JsonAssetFile::ReadObject(const AssetFile& file) {
    nlohmann::json document;
    try {
        document = Json::Parse(file.ReadText());
    } catch (const JsonError& error) {
        throw AssetError(file.Label(), error.Detail());
    }
    if (!document.is_object()) throw AssetError(file.Label(), "expected a JSON object");
    return document;
}

AssetError JsonAssetFile::Error(const AssetFile& file, const JsonError& error) {
    return AssetError(file.Label(), {}, error.Field(), error.Detail());
}

}  // namespace Engine

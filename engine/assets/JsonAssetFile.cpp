/*
 * Parses an asset file's text and turns field errors and JSON library errors into an AssetError
 * that carries the file's label.
 */
#include "engine/assets/JsonAssetFile.h"

#include "engine/assets/JsonRecord.h"

namespace Engine {

nlohmann::json JsonAssetFile::ReadDocument(const AssetFile& file) {
    const std::string text = file.ReadText();
    try {
        return Json::Parse(text);
    } catch (const JsonError& error) {
        throw Error(file, error);
    }
}

nlohmann::json JsonAssetFile::ReadObject(const AssetFile& file) {
    nlohmann::json document = ReadDocument(file);
    if (!document.is_object()) throw AssetError(file.Label(), "expected a JSON object");
    return document;
}

AssetError JsonAssetFile::Error(const AssetFile& file, const JsonError& error) {
    return AssetError(file.Label(), {}, error.Field(), error.Detail());
}

AssetError JsonAssetFile::Error(const AssetFile& file, const nlohmann::json::exception& error) {
    // A library exception has no field path, so just the label and the message cleaned by Problem
    // are passed on.
    return AssetError(file.Label(), Json::Problem(error));
}

}  // namespace Engine

#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/JsonError.h"
#include "engine/assets/JsonReader.h"

namespace Engine {

/// Reading of the designer's JSON files (scenes, prefabs, data assets and the small files that
/// describe one asset each: sprite settings, atlases, materials, clips): strict, and every
/// problem an `AssetError` naming the file and the field, never quoting a value.
class JsonAssetFile {
public:
    /// The file's parsed text, whatever its top-level value.
    static nlohmann::json ReadDocument(const AssetFile& file);
    /// The file's top-level JSON object.
    static nlohmann::json ReadObject(const AssetFile& file);

    /// Applies `object` onto `record` strictly; `allowed` are members the caller reads itself.
    template <class T>
    static void Apply(const AssetFile& file, const nlohmann::json& object, T& record,
                      std::initializer_list<std::string_view> allowed = {}) {
        try {
            JsonReader::ApplyRecord(object, record, "", {.strict = true}, allowed);
        } catch (const JsonError& error) {
            throw Error(file, error);
        } catch (const nlohmann::json::exception& error) {
            throw Error(file, error);
        }
    }

    /// The `AssetError` for a field error found while reading `file`.
    static AssetError Error(const AssetFile& file, const JsonError& error);
    /// The `AssetError` for an error the JSON library raised while reading `file`.
    static AssetError Error(const AssetFile& file, const nlohmann::json::exception& error);
};

}  // namespace Engine

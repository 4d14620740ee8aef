#pragma once

#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/JsonError.h"
#include "engine/assets/JsonReader.h"

namespace Engine {

/// Reading of the small JSON files that describe one asset each (sprite settings, atlases,
/// materials, clips): strict, and every problem an `AssetError` naming the file and the field.
class JsonAssetFile {
public:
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
        }
    }

    /// The `AssetError` for a field error found while reading `file`.
    static AssetError Error(const AssetFile& file, const JsonError& error);
};

}  // namespace Engine

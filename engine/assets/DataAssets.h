#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace Engine {

/// Designer records stored as JSON files that name their type: `{"type": "GameData", ...}`,
/// the other members being the record's fields (unknown ones are errors). Fields may name
/// prefabs and other assets by resource name. Loaded once per engine and shared:
///
///     DataAssets::Register<GameData>();
///     std::shared_ptr<GameData> data = Resources::Load<GameData>("GameData");
class DataAssets {
public:
    /// Lets `Resources` load `T` from .json files whose "type" is `type` (default: the
    /// class name).
    template <class T>
    static void Register(std::string type = {});

    /// Reads a data file of `type` onto a fresh `T`; throws `AssetError`.
    template <class T>
    static std::shared_ptr<T> Read(const AssetFile& file, const std::string& type);

private:
    /// The parsed file; throws `AssetError` when it is not a JSON object of `type`.
    static nlohmann::json Parse(const AssetFile& file, const std::string& type);
    /// Whether the file declares `type`; damaged files are taken so that loading reports them.
    static bool Declares(const AssetFile& file, const std::string& type);
    /// Resolves references by prefab name; data files have no object ids.
    static const JsonReferenceResolver& PrefabReferences();
};

template <class T>
void DataAssets::Register(std::string type) {
    if (type.empty()) type = PlainClassName(typeid(T));
    Resources::RegisterLoader<T>(
        {"json"}, [type](const AssetFile& file) { return Read<T>(file, type); },
        [type](const AssetFile& file) { return Declares(file, type); });
}

template <class T>
std::shared_ptr<T> DataAssets::Read(const AssetFile& file, const std::string& type) {
    nlohmann::json document = Parse(file, type);
    auto record = std::make_shared<T>();
    try {
        JsonReader::ApplyRecord(document, *record, "",
                                {.strict = true, .references = &PrefabReferences()}, {"type"});
    } catch (const JsonError& error) {
        throw JsonAssetFile::Error(file, error);
    } catch (const nlohmann::json::exception& error) {
        throw JsonAssetFile::Error(file, error);
    }
    return record;
}

}  // namespace Engine

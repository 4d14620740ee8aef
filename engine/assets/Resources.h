#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetFile.h"

namespace Engine {

/// Loading of designer files by resource name: the path under the asset root without extension
/// ("Prefabs/LineNormal", "GameData"). Each engine area teaches it its own asset types with
/// `RegisterLoader`; loaded assets are cached by the running engine, so every caller of the same
/// name and type shares one instance until that engine ends. Needs a running engine.
///
/// A missing file gives null (the game probes for optional files); a damaged one throws
/// `AssetError` (or the loader's own error type), and nothing of it is cached.
class Resources {
public:
    template <class T>
    using LoadFunction = std::function<std::shared_ptr<T>(const AssetFile&)>;
    /// Whether a file of a matching extension really holds a `T` (data assets name their type).
    using AcceptFunction = std::function<bool(const AssetFile&)>;

    /// Loads assets of type `T` from files with these extensions (without the dot, tried in this
    /// order). A second registration of the same type and extension replaces the first. An asset
    /// derived from `Asset` that the loader left unnamed is named after its file.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, LoadFunction<T> load,
                               AcceptFunction accepts = {});

    /// Asked for a name of type `T` that no file matches, before `Load` gives up: assets that
    /// live inside another one (a sprite of an atlas: "Skins/Skins/skin_03"). Returns null when
    /// it has none; what it returns is cached under the name. One per type; a second replaces it.
    template <class T>
    static void RegisterFallback(std::function<std::shared_ptr<T>(std::string_view name)> find);

    /// The asset of that name and type, loaded on first use; null if there is no such file.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name);

    /// Every asset of the type under `folder` (the whole tree when empty), in the order of
    /// their resource names (byte order).
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder = {});

    /// The text of a text file (.txt, .xml, .json, .csv), or nothing if there is none.
    static std::optional<std::string> LoadText(std::string_view name);

    /// The asset root: the one set here, else $TARVO_ASSETS, else the first folder that exists
    /// of `assets` beside the executable, `../assets` from it (a build tree) and
    /// `../share/tarvo/assets` from it (an installed copy); else `assets` in the working folder.
    static std::filesystem::path Root();
    /// An empty path goes back to the search above.
    static void SetRoot(std::filesystem::path root);

    /// Throws `AssetError` for names that could leave the asset root (absolute, "..", "\").
    static void CheckName(std::string_view name);

private:
    using ErasedLoad = std::function<std::shared_ptr<void>(const AssetFile&)>;
    using ErasedFallback = std::function<std::shared_ptr<void>(std::string_view)>;

    static void RegisterErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoad load, AcceptFunction accepts);
    static void RegisterErasedFallback(std::type_index type, ErasedFallback find);
    static std::shared_ptr<void> LoadErased(const std::type_info& type, std::string_view name);
    static std::vector<std::string> ListErased(const std::type_info& type,
                                               std::string_view folder);
};

template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions, LoadFunction<T> load,
                               AcceptFunction accepts) {
    ErasedLoad erased = [load = std::move(load)](const AssetFile& file) -> std::shared_ptr<void> {
        std::shared_ptr<T> asset = load(file);
        if constexpr (std::derived_from<T, Asset>) {
            if (asset && asset->Name().empty()) asset->SetName(file.AssetName());
            if (asset) asset->SetResourcePath(file.name);
        }
        return asset;
    };
    RegisterErased(typeid(T), std::move(extensions), std::move(erased), std::move(accepts));
}

template <class T>
void Resources::RegisterFallback(std::function<std::shared_ptr<T>(std::string_view name)> find) {
    RegisterErasedFallback(typeid(T),
                           [find = std::move(find)](std::string_view name) -> std::shared_ptr<void> {
                               return find(name);
                           });
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view name) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& name : ListErased(typeid(T), folder))
        if (std::shared_ptr<T> asset = Load<T>(name)) assets.push_back(std::move(asset));
    return assets;
}

}  // namespace Engine

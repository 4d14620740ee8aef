#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// One file of the asset tree, as a loader gets it.
struct AssetFile {
    /// Resource name: the path under the asset root without extension ("Prefabs/LineNormal").
    std::string name;
    /// Where the file is on disk.
    std::filesystem::path path;

    /// The last segment of the resource name ("LineNormal").
    std::string AssetName() const;
    /// The whole file; throws `AssetError` when it cannot be read.
    std::string ReadText() const;
    /// Text naming the file in error messages: the resource name and the extension.
    std::string Label() const;
};

}  // namespace Engine

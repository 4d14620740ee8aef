#pragma once

#include <filesystem>
#include <string_view>

#include "FuzzFolder.h"

/// The set-up the asset fuzzers share for the whole run: the game's components and asset
/// types registered, an asset root in which the shipped asset tree is linked beside a folder
/// "Fuzz" for the input, and a persistent data folder.
class FuzzAssets {
public:
    FuzzAssets();
    ~FuzzAssets();
    FuzzAssets(const FuzzAssets&) = delete;
    FuzzAssets& operator=(const FuzzAssets&) = delete;

    /// Empties "Fuzz" and the data folder, makes the latter the running engine's persistent
    /// data folder, then writes `bytes` as "Fuzz/<fileName>".
    void Write(std::string_view fileName, std::string_view bytes) const;
    /// Adds `bytes` as "Fuzz/<fileName>" beside what is there.
    void Add(std::string_view fileName, std::string_view bytes) const;

private:
    FuzzFolder m_root{"tarvo-fuzz-assets"};
    FuzzFolder m_data{"tarvo-fuzz-data"};
};

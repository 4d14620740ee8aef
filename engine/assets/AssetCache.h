#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

/// What one running engine has loaded: assets by type and resource name (prefabs among them,
/// whose objects sit in the engine's asset scene) and folder listings. Kept per runtime
/// (`Runtime::Extension`), so a new engine starts empty and loaded assets die with the engine
/// that loaded them.
class AssetCache {
public:
    using Key = std::pair<std::type_index, std::string>;

    std::shared_ptr<void> Find(const Key& key) const;
    void Store(const Key& key, std::shared_ptr<void> asset);

    /// Resource names of one type found under a folder, once listed.
    const std::vector<std::string>* FindListing(const Key& key) const;
    void StoreListing(const Key& key, std::vector<std::string> names);

    /// Marks an asset as being loaded until the scope ends; an asset that needs itself while it
    /// loads (directly or through others) is refused with an `AssetError`.
    class LoadingScope {
    public:
        LoadingScope(AssetCache& cache, Key key, const std::string& label);
        ~LoadingScope();
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        AssetCache& m_cache;
        Key m_key;
    };

private:
    std::map<Key, std::shared_ptr<void>> m_assets;
    std::map<Key, std::vector<std::string>> m_listings;
    std::set<Key> m_loading;
};

}  // namespace Engine

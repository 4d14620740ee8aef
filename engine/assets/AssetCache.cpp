/*
 * Keeps loaded assets and folder listings in maps keyed by type and name, and tracks the keys
 * being loaded at the moment. A lookup that finds nothing gives null; storing under a known key
 * replaces the value.
 */
#include "engine/assets/AssetCache.h"

#include "engine/assets/AssetError.h"

namespace Engine {

std::shared_ptr<void> AssetCache::Find(const Key& key) const {
    auto it = m_assets.find(key);
    return it == m_assets.end() ? nullptr : it->second;
}

void AssetCache::Store(const Key& key, std::shared_ptr<void> asset) {
    m_assets[key] = std::move(asset);
}

const std::vector<std::string>* AssetCache::FindListing(const Key& key) const {
    auto it = m_listings.find(key);
    return it == m_listings.end() ? nullptr : &it->second;
}

void AssetCache::StoreListing(const Key& key, std::vector<std::string> names) {
    m_listings[key] = std::move(names);
}

AssetCache::LoadingScope::LoadingScope(AssetCache& cache, Key key, const std::string& label)
    : m_cache(cache), m_key(std::move(key)) {
    // `insert` reports false for a key already in the set. The throw leaves the constructor, so
    // this scope's destructor does not run and the outer scope's mark stays.
    if (!m_cache.m_loading.insert(m_key).second)
        throw AssetError(label, "refers to itself while it loads (circular reference)");
}

AssetCache::LoadingScope::~LoadingScope() {
    m_cache.m_loading.erase(m_key);
}

}  // namespace Engine

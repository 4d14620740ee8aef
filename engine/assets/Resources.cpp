/*
 * Finds asset files by resource name, loads them through tables of loaders kept per type, and
 * stores the results in the running engine's cache. A load checks the name, then the cache, then
 * the registered extensions under the asset root, and last the type's fallback. Listing a folder
 * uses the same loader table and has its own cached result. The tables and the root override live
 * as long as the process, while the cache belongs to the current `Runtime`.
 */
#include "engine/assets/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>
#include <unordered_map>

#include "engine/assets/AssetCache.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct LoaderEntry {
    std::string extension;
    std::function<std::shared_ptr<void>(const AssetFile&)> load;
    Resources::AcceptFunction accepts;
};

using LoaderTable = std::unordered_map<std::type_index, std::vector<LoaderEntry>>;
using FallbackTable =
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>>;

std::shared_ptr<void> LoadTextFile(const AssetFile& file) {
    auto asset = std::make_shared<TextAsset>(file.AssetName(), file.ReadText());
    asset->SetResourcePath(file.name);
    return asset;
}

// `SceneFile`'s constructor takes no asset name, so it is set here; `SceneFile::RegisterScenes`
// later registers the scene under it.
std::shared_ptr<void> LoadSceneFile(const AssetFile& file) {
    std::shared_ptr<SceneFile> scene = SceneFile::FromFile(file);
    scene->SetName(file.AssetName());
    scene->SetResourcePath(file.name);
    return scene;
}

// Process-wide: which code loads which type does not change between engines.
LoaderTable& Loaders() {
    // The built-in types are in the table before `RegisterErased` can reach it, so a later
    // registration of "json" for `TextAsset` replaces the built-in one.
    static LoaderTable table = [] {
        LoaderTable t;
        // Table order is lookup order: with both `A.txt` and `A.json` on disk, the name `A` loads
        // the `.txt`.
        for (const char* extension : {"txt", "xml", "json", "csv"})
            t[typeid(TextAsset)].push_back({extension, LoadTextFile, {}});
        t[typeid(Prefab)].push_back({"prefab", Prefab::FromFile, {}});
        t[typeid(SceneFile)].push_back({"scene", LoadSceneFile, {}});
        return t;
    }();
    return table;
}

// Process-wide, like the loaders.
FallbackTable& Fallbacks() {
    static FallbackTable table;
    return table;
}

fs::path ExecutableFolder() {
    char buffer[PATH_MAX];
    // `readlink` adds no terminator, so the string is built from the returned length. A failed
    // call gives an empty path, which `SearchRoot` skips.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return fs::path(std::string(buffer, size_t(length))).parent_path();
}

fs::path SearchRoot() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("TARVO_ASSETS"); env && *env) return env;
    fs::path exe = ExecutableFolder();
    if (!exe.empty()) {
        std::error_code error;
        // The `error_code` overload makes a missing candidate plain false instead of an exception.
        // Normalizing folds the dots: `/w/build/bin/../assets` becomes `/w/build/assets`.
        for (const fs::path& candidate :
             {exe / "assets", exe / ".." / "assets", exe / ".." / "share" / "tarvo" / "assets"})
            if (fs::is_directory(candidate, error)) return candidate.lexically_normal();
    }
    return "assets";
}

// Process-wide: where the shipped files are does not change between engines.
fs::path& RootOverride() {
    static fs::path root;
    return root;
}

AssetCache& Cache() { return Runtime::Current().Extension<AssetCache>(); }

// "Localization/English.xml" under the root → "Localization/English".
std::string ResourceName(const fs::path& file, const fs::path& root) {
    // Only the last extension is cut, so `a/b.v2.xml` gives `a/b.v2`, and `LoadErased` gets back
    // to the same file by appending `.xml`.
    fs::path relative = file.lexically_relative(root);
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions,
                               ErasedLoad load, AcceptFunction accepts) {
    std::vector<LoaderEntry>& entries = Loaders()[type];
    for (std::string& extension : extensions) {
        auto same = std::find_if(entries.begin(), entries.end(),
                                 [&](const LoaderEntry& e) { return e.extension == extension; });
        // The search above compares `extension`, so it may be moved from only now. `load` and
        // `accepts` are copied because the other extensions need them too. Assigning over a match
        // keeps its place in the lookup order.
        LoaderEntry entry{std::move(extension), load, accepts};
        if (same != entries.end()) *same = std::move(entry);
        else entries.push_back(std::move(entry));
    }
}

void Resources::RegisterErasedFallback(std::type_index type, ErasedFallback find) {
    Fallbacks()[type] = std::move(find);
}

void Resources::CheckName(std::string_view name) {
    bool bad = name.empty() || name.front() == '/' || name.back() == '/' ||
               name.find('\\') != std::string_view::npos ||
               name.find('\0') != std::string_view::npos;
    // Walks the parts between slashes, with the end clamped to the name's size for the last one.
    // In `a//b` the second part starts and ends at 2, is empty and makes the name bad; `a/b` ends
    // the loop with `start` at 4.
    for (size_t start = 0; !bad && start <= name.size();) {
        size_t end = std::min(name.find('/', start), name.size());
        std::string_view segment = name.substr(start, end - start);
        bad = segment.empty() || segment == "." || segment == "..";
        start = end + 1;
    }
    if (bad) throw AssetError(std::string(name), "is not a valid resource name");
}

std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, std::string_view name) {
    CheckName(name);
    AssetCache& cache = Cache();
    AssetCache::Key key{type, std::string(name)};
    if (std::shared_ptr<void> cached = cache.Find(key)) return cached;

    auto loaders = Loaders().find(type);
    // This return comes before the fallback lookup, so a type with a fallback needs a loader
    // registration as well.
    if (loaders == Loaders().end()) {
        Log::Warning("Resources: no loader for assets of type " + PlainClassName(type));
        return nullptr;
    }
    const fs::path root = Root();
    for (const LoaderEntry& entry : loaders->second) {
        AssetFile file{key.second, root / (key.second + "." + entry.extension)};
        std::error_code error;
        // A path that is missing or cannot be examined counts as no match, and the next extension
        // is tried.
        if (!fs::is_regular_file(file.path, error)) continue;
        if (entry.accepts && !entry.accepts(file)) {
            Log::Warning("Resources: " + file.Label() + " is not a " + PlainClassName(type));
            continue;
        }
        // The scope lasts until the asset is stored or the loader throws. Loaders can come back
        // into this method for other assets, as a prefab does for prefabs named in its fields.
        AssetCache::LoadingScope loading(cache, key, file.Label());
        std::shared_ptr<void> asset;
        try {
            asset = entry.load(file);
        } catch (const nlohmann::json::exception& error) {
            // Loaders walk parsed documents: whatever the library raises is still this file's.
            throw AssetError(file.Label(), Json::Problem(error));
        }
        // A null result is not cached; the search goes on with the next extension and then the
        // fallback.
        if (asset) {
            cache.Store(key, asset);
            return asset;
        }
    }
    if (auto fallback = Fallbacks().find(type); fallback != Fallbacks().end()) {
        AssetCache::LoadingScope loading(cache, key, key.second);
        if (std::shared_ptr<void> asset = fallback->second(key.second)) {
            cache.Store(key, asset);
            return asset;
        }
    }
    // A miss leaves nothing in the cache, so a file added later is found by the next load.
    return nullptr;
}

std::vector<std::string> Resources::ListErased(const std::type_info& type,
                                               std::string_view folder) {
    // `CheckName` refuses an empty name, but here an empty folder stands for the whole root.
    if (!folder.empty()) CheckName(folder);
    AssetCache& cache = Cache();
    AssetCache::Key key{type, std::string(folder)};
    if (const std::vector<std::string>* listed = cache.FindListing(key)) return *listed;

    // The set gives byte order and merges files that share a name: `A.txt` and `A.json` are listed
    // once as `A`, which `LoadAll` then loads once.
    std::set<std::string> names;
    auto loaders = Loaders().find(type);
    const fs::path root = Root();
    std::error_code error;
    if (loaders != Loaders().end() && fs::is_directory(root / key.second, error)) {
        for (fs::recursive_directory_iterator it(root / key.second,
                                                 fs::directory_options::skip_permission_denied,
                                                 error),
             end;
             !error && it != end; it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            std::string extension = it->path().extension().string();
            if (extension.empty()) continue;
            for (const LoaderEntry& entry : loaders->second) {
                // `extension()` includes the dot, so `.xml` is compared as `xml`.
                if (extension.substr(1) != entry.extension) continue;
                AssetFile file{ResourceName(it->path(), root), it->path()};
                if (!entry.accepts || entry.accepts(file)) names.insert(file.name);
                // An extension occurs once per type in the table, so no later entry could match
                // this file, even if `accepts` refused it.
                break;
            }
        }
    }
    std::vector<std::string> sorted(names.begin(), names.end());
    // Stored even when empty, so that a folder without matches is not walked again on each call.
    cache.StoreListing(key, sorted);
    return sorted;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::shared_ptr<TextAsset> text = Load<TextAsset>(name);
    if (!text) return std::nullopt;
    return text->Text();
}

fs::path Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    // The search runs once per process; changing the environment variable afterwards has no
    // effect. The override is looked at on each call and so can be set or cleared at any time.
    static const fs::path searched = SearchRoot();
    return searched;
}

// Leaves the cache alone: assets already loaded under a name stay those of the earlier root.
void Resources::SetRoot(fs::path root) { RootOverride() = std::move(root); }

}  // namespace Engine

/*
 * Loads integer preferences from a JSON file into a map and rewrites the whole file after a
 * change. The store's constructor does the reading, when the runtime first makes the extension;
 * lookups then use only memory. SetInt and DeleteKey alter the map before saving, so a failed
 * write still leaves the change in effect for this run.
 */
#include "engine/platform/Prefs.h"

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A handful of integers; anything near this is not a preference file.
constexpr size_t kMaxFileBytes = 1 << 20;

std::map<std::string, int, std::less<>> ReadFile(const std::string& path) {
    std::map<std::string, int, std::less<>> values;
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(path, kMaxFileBytes);
    } catch (const fs::filesystem_error&) {
        Log::Warning("Prefs: " + path + " cannot be read; starting from defaults");
        return values;
    }
    if (!text) return values;  // first run
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // and so counts as damage below.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    bool valid = document.is_object();
    if (valid)
        for (const auto& [key, value] : document.items()) {
            // The type test comes first because get throws on a string. Reading 64 bits lets
            // 3000000000 be seen as out of range instead of being narrowed to an int.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX) {
                valid = false;
                break;
            }
            values[key] = value.get<int>();
        }
    if (!valid) {
        Log::Warning("Prefs: " + path + " is damaged; starting from defaults");
        // One bad entry also drops the good ones copied before it, so a damaged file never gives
        // partial settings.
        values.clear();
    }
    return values;
}

}  // namespace

Prefs::Store::Store() {
    const std::string path = FilePath();
    AtomicFile::RemoveStale(path);
    values = ReadFile(path);
}

bool Prefs::Store::Save() const {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    try {
        // The replace handler writes U+FFFD for invalid UTF-8 in a key; the default one would
        // throw a JSON exception that the catch below does not take.
        AtomicFile::Write(
            FilePath(),
            document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    } catch (const fs::filesystem_error& e) {
        Log::Warning(std::string("Prefs: cannot write ") + FilePath() + ": " + e.what());
        return false;
    }
    return true;
}

Prefs::Store& Prefs::Current() {
    return Runtime::Current().Extension<Store>();
}

std::string Prefs::FilePath() {
    return Application::PersistentDataPath() + "/prefs.json";
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const Store& store = Current();
    auto found = store.values.find(key);
    return found == store.values.end() ? defaultValue : found->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    Store& store = Current();
    // A new key is saved even when its value equals a caller's default, so HasKey can find it in
    // the next run. Only an existing key with the same value skips the write.
    auto [it, added] = store.values.try_emplace(std::string(key), value);
    if (!added && it->second == value) return;
    it->second = value;
    store.Save();
}

bool Prefs::HasKey(std::string_view key) {
    return Current().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = Current();
    auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.Save();
}

}  // namespace Engine

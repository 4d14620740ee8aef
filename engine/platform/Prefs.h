#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// Integer preferences by key, kept in one file ("prefs.json") in the persistent data folder.
/// Read on first use by each engine; every change is written at once, through a temporary file
/// that replaces the old one, so a process killed at any moment leaves either the old or the new
/// file and never a half-written one. A file that cannot be read counts as empty (one warning);
/// a file that cannot be written is logged and the values live on in memory.
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    /// The file the values are kept in.
    static std::string FilePath();

    /// The state of one engine's preferences; made by the running engine on first use.
    class Store {
    public:
        Store();
        std::map<std::string, int, std::less<>> values;
        /// Writes every value to the file, atomically; false (and a warning) on failure.
        bool Save() const;
    };

private:
    static Store& Current();
};

}  // namespace Engine

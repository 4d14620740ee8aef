#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/localisation/SystemLanguage.h"

namespace Tarvo {

class LanguageSettings;

/// The user-interface texts of one language, by key. The first look-up loads the table of the
/// language the player chose, else the device's, or the English one when that has none; afterwards a
/// look-up is one map access. A key without a text shows as itself. Kept by the running engine;
/// main thread only.
///
/// A damaged or unreadable language file is logged once, naming it, and every look-up then
/// answers its key (as for a table without the key) until `SetLanguage` loads another table;
/// no look-up throws.
class LanguageManager {
public:
    LanguageManager() = delete;

    /// The text for the key; the key itself where the table lacks it; empty for an empty key.
    static std::string GetStringForKey(std::string_view p_key);
    /// Whether the table has a text for the key (false for an empty key).
    static bool HasStringForKey(std::string_view p_key);

    /// The language of the table, after making sure one was tried.
    static SystemLanguage CurrentLanguage();
    /// The language name settings assets use when asked to load without one; "English" from
    /// its first read while empty.
    static std::string SelectedLanguage();
    static void SetSelectedLanguage(std::string p_language);
    static SystemLanguage DefaultLanguage() { return SystemLanguage::English; }
    /// Every `LanguageSettings` asset of the asset tree, found on first use, in resource-name
    /// order.
    static const std::vector<std::shared_ptr<LanguageSettings>>& GetLanguageSettings();

    /// Makes the language current and loads its table.
    static void SetLanguage(SystemLanguage p_language);
    /// Makes the language current and loads its table, or the English one when it has none.
    static void UseLanguage(SystemLanguage p_language);
    /// While there is no table: loads the table of the language the player chose
    /// (`LanguageChoice`), else the device's, else the English one.
    static void Init();
    /// Rebuilds the table of the current language from every settings asset, the first
    /// asset's text winning for a key that several define.
    static void LoadLanguage();
};

}  // namespace Tarvo

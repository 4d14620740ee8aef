#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "game/localisation/LanguageTable.h"

namespace Tarvo {

/// A designer data asset whose name is the resource folder of a set of language files, one per
/// language, named after the language ("Languages/French.xml" for the asset "Languages").
class LanguageSettings : public Engine::Asset {
public:
    /// Read by nothing; kept so that designers' files keep it.
    std::string m_selectedLanguage;

    template <class V>
    void Fields(V& v) {
        v("m_selectedLanguage", m_selectedLanguage);
        v("_keys", _keys);
    }

    /// The texts of the language named `p_language` (`LanguageManager::SelectedLanguage()` when
    /// empty), or nothing when this asset's folder has no file for it. Throws
    /// `LanguageFileError` for a damaged file.
    std::optional<LanguageTable> LoadLanguageXML(std::string_view p_language) const;

    /// A designer's list of keys; nothing in the game reads it.
    void AddKey(const std::string& p_key);
    const std::vector<std::string>& Keys() const { return _keys; }

private:
    std::vector<std::string> _keys;
};

}  // namespace Tarvo

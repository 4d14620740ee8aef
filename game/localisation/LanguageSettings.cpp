/*
 * Finds a language's file in the folder named after the asset and hands its text to LanguageFile;
 * the same path labels any format error.
 */
#include "game/localisation/LanguageSettings.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "game/localisation/LanguageFile.h"
#include "game/localisation/LanguageManager.h"

namespace Tarvo {

std::optional<LanguageTable> LanguageSettings::LoadLanguageXML(std::string_view p_language) const {
    const std::string language =
        p_language.empty() ? LanguageManager::SelectedLanguage() : std::string(p_language);
    const std::string path = Name() + "/" + language;
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    // Differs from an empty table, which a file without entries gives.
    if (!text) return std::nullopt;
    return LanguageFile::Read(*text, path);
}

void LanguageSettings::AddKey(const std::string& p_key) {
    // Keeps the order of first adding and drops repeats.
    if (std::find(_keys.begin(), _keys.end(), p_key) == _keys.end()) _keys.push_back(p_key);
}

}  // namespace Tarvo

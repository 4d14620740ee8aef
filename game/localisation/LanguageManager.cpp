#include "game/localisation/LanguageManager.h"

#include <optional>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/localisation/DeviceLanguage.h"
#include "game/localisation/LanguageChoice.h"
#include "game/localisation/LanguageFileError.h"
#include "game/localisation/LanguageSettings.h"
#include "game/localisation/LanguageTable.h"

namespace Tarvo {
namespace {

// One per engine, so each test's engine starts with nothing loaded.
struct State {
    std::string selectedLanguage;
    SystemLanguage currentSystemLanguage = SystemLanguage::Unknown;
    std::optional<std::vector<std::shared_ptr<LanguageSettings>>> languageSettings;
    // Absent until a load found an entry or a damaged file; empty after a damaged one.
    std::optional<LanguageTable> languageDictionary;
};

State& TheState() {
    return Engine::Runtime::Current().Extension<State>();
}

// An empty table, not none: the damaged file is read and reported once, and the screens show
// their keys instead of each failing its look-up. Nor is English tried: a player who chose a
// language reads its keys rather than another language.
void KeepKeys(std::string_view p_problem) {
    Engine::Log::Error(std::string(p_problem) + "; the texts show their keys");
    TheState().languageDictionary.emplace();
}

}  // namespace

std::string LanguageManager::GetStringForKey(std::string_view p_key) {
    // Runs even for an empty key, so that call too can load files and throw.
    Init();
    if (p_key.empty()) return {};
    const std::optional<LanguageTable>& table = TheState().languageDictionary;
    if (table)
        if (auto it = table->find(p_key); it != table->end()) return it->second;
    return std::string(p_key);
}

bool LanguageManager::HasStringForKey(std::string_view p_key) {
    Init();
    if (p_key.empty()) return false;
    const std::optional<LanguageTable>& table = TheState().languageDictionary;
    return table && table->contains(p_key);
}

SystemLanguage LanguageManager::CurrentLanguage() {
    Init();
    return TheState().currentSystemLanguage;
}

std::string LanguageManager::SelectedLanguage() {
    std::string& selected = TheState().selectedLanguage;
    if (selected.empty()) selected = LanguageName(DefaultLanguage());
    return selected;
}

void LanguageManager::SetSelectedLanguage(std::string p_language) {
    TheState().selectedLanguage = std::move(p_language);
}

const std::vector<std::shared_ptr<LanguageSettings>>& LanguageManager::GetLanguageSettings() {
    auto& settings = TheState().languageSettings;
    if (!settings) settings = Engine::Resources::LoadAll<LanguageSettings>();
    return *settings;
}

void LanguageManager::SetLanguage(SystemLanguage p_language) {
    TheState().currentSystemLanguage = p_language;
    // Reads the language just set. If it has no texts, the next look-up's Init moves on to the
    // device's language.
    LoadLanguage();
}

void LanguageManager::UseLanguage(SystemLanguage p_language) {
    SetLanguage(p_language);
    if (!TheState().languageDictionary) SetLanguage(DefaultLanguage());
}

void LanguageManager::Init() {
    if (!TheState().languageDictionary)
        UseLanguage(LanguageChoice::Chosen().value_or(DeviceLanguage::Current()));
}

void LanguageManager::LoadLanguage() {
    State& state = TheState();
    LanguageTable table;
    state.languageDictionary.reset();
    const std::string name(LanguageName(state.currentSystemLanguage));
    // Outside the catch: a broken settings asset is designer data that stops the game.
    const std::vector<std::shared_ptr<LanguageSettings>>& all = GetLanguageSettings();
    try {
        for (const std::shared_ptr<LanguageSettings>& settings : all)
            if (std::optional<LanguageTable> texts = settings->LoadLanguageXML(name))
                table.merge(*texts);  // keys already in the table keep their text
    } catch (const LanguageFileError& error) {
        KeepKeys(error.what());
        return;
    } catch (const Engine::AssetError& error) {
        KeepKeys(error.what());
        return;
    }
    if (!table.empty()) state.languageDictionary = std::move(table);
}

}  // namespace Tarvo

/*
 * Writes language settings and XML files into a temporary folder and makes that folder the
 * engine's resource root. The constructor registers the component types and sets the root;
 * AddSettings and WriteFile then fill it, and the destructor clears the root again.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "game/localisation/LocalisationComponents.h"
#include "support/TemporaryFolder.h"

/// An asset root of language settings assets and their files, the running engine's while it
/// lives.
class LanguageFolder {
public:
    LanguageFolder() {
        Tarvo::RegisterLocalisationComponents(Engine::ComponentRegistry::Instance());
        Engine::Resources::SetRoot(m_root.Path());
    }
    // The body runs before m_root is destroyed, so the engine lets go of the path while the folder
    // object still exists.
    ~LanguageFolder() { Engine::Resources::SetRoot({}); }

    /// A settings asset named `asset` holding one file per (language, pairs).
    void AddSettings(const std::string& asset,
                     const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>&
                         languages) {
        std::ofstream(m_root / (asset + ".json")) << R"({"type": "LanguageSettings"})";
        for (const auto& [language, pairs] : languages) {
            // Keys and texts go in unescaped, so a caller must pass '&' or '<' already written as
            // entities.
            std::string xml = "<Texts>\n";
            for (const auto& [key, text] : pairs)
                xml += "  <Text Key=\"" + key + "\">" + text + "</Text>\n";
            WriteFile(asset, language, xml + "</Texts>\n");
        }
    }

    // Takes the XML as it is, which lets tests store empty or damaged files; writing the same
    // language again replaces the file.
    void WriteFile(const std::string& asset, const std::string& language, const std::string& xml) {
        std::filesystem::create_directories(m_root / asset);
        std::ofstream(m_root / asset / (language + ".xml"), std::ios::binary) << xml;
    }

private:
    TemporaryFolder m_root{"tarvo-languages"};
};

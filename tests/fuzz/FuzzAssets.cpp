/*
 * Builds a temporary asset root out of symbolic links once, then swaps only the input files and
 * the persistent data between runs.
 */
#include "FuzzAssets.h"

#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "game/scenes/GameComponents.h"

namespace fs = std::filesystem;

FuzzAssets::FuzzAssets() {
    Tarvo::RegisterEverything();
    // Linked entry by entry, so that "Fuzz" can be a real, writable folder beside the links.
    for (const fs::directory_entry& entry : fs::directory_iterator(TARVO_SOURCE_ASSETS))
        fs::create_symlink(entry.path(), m_root / entry.path().filename());
    fs::create_directory(m_root / "Fuzz");
    Engine::Resources::SetRoot(m_root.Path());
}

FuzzAssets::~FuzzAssets() {
    // This body runs before m_root is destroyed, so the engine lets go of the root before its
    // folder is deleted.
    Engine::Resources::SetRoot({});
}

void FuzzAssets::Write(std::string_view fileName, std::string_view bytes) const {
    m_data.Empty();
    Engine::Application::SetPersistentDataPath(m_data.Path().string());
    for (const fs::directory_entry& entry : fs::directory_iterator(m_root / "Fuzz"))
        fs::remove_all(entry.path());
    Add(fileName, bytes);
}

void FuzzAssets::Add(std::string_view fileName, std::string_view bytes) const {
    std::ofstream(m_root / "Fuzz" / fileName, std::ios::binary) << bytes;
}

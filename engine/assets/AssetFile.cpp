/*
 * Derives names from a file's resource name and reads its content whole.
 */
#include "engine/assets/AssetFile.h"

#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace Engine {

std::string AssetFile::AssetName() const {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string AssetFile::ReadText() const {
    // Binary mode keeps the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(Label(), "cannot be opened");
    std::ostringstream text;
    // An empty file sets the fail bit of `text`, not of `in`, and gives an empty string.
    text << in.rdbuf();
    if (in.bad()) throw AssetError(Label(), "cannot be read");
    return std::move(text).str();
}

std::string AssetFile::Label() const { return name + path.extension().string(); }

}  // namespace Engine

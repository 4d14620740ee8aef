#include "game/replay/ContentHash.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "game/replay/Sha256.h"

namespace Tarvo {

std::string ContentHash(const std::filesystem::path& p_folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(p_folder))
        // The recipes of the pictures and sounds are the tools' alone; an installed game has
        // none.
        if (entry.is_regular_file() && entry.path().filename() != "recipes.json")
            files.push_back(entry.path().lexically_relative(p_folder).generic_string());
    std::sort(files.begin(), files.end());
    Sha256 digest;
    std::array<char, 1 << 16> buffer{};
    for (const std::string& name : files) {
        // The name with its terminating zero, so no two listings hash alike.
        digest.Update(name.c_str(), name.size() + 1);
        std::ifstream in(p_folder / name, std::ios::binary);
        if (!in) throw std::runtime_error(fmt::format("cannot read {} to hash it", name));
        while (in) {
            in.read(buffer.data(), buffer.size());
            digest.Update(buffer.data(), static_cast<size_t>(in.gcount()));
        }
        if (in.bad()) throw std::runtime_error(fmt::format("cannot read {} to hash it", name));
    }
    std::string hex;
    for (const uint8_t byte : digest.Final()) hex += fmt::format("{:02x}", byte);
    return hex;
}

}  // namespace Tarvo

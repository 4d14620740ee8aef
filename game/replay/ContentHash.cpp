#include "game/replay/ContentHash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace Tarvo {

std::string ContentHash(const std::filesystem::path& p_folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(p_folder))
        // The recipes of the pictures and sounds are the tools' alone; an installed game has
        // none.
        if (entry.is_regular_file() && entry.path().filename() != "recipes.json")
            files.push_back(entry.path().lexically_relative(p_folder).generic_string());
    std::sort(files.begin(), files.end());
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(),
                                                                         EVP_MD_CTX_free);
    if (!digest || EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot hash the designer data: no SHA-256");
    std::array<char, 1 << 16> buffer{};
    for (const std::string& name : files) {
        // The name with its terminating zero, so no two listings hash alike.
        EVP_DigestUpdate(digest.get(), name.c_str(), name.size() + 1);
        std::ifstream in(p_folder / name, std::ios::binary);
        if (!in) throw std::runtime_error(fmt::format("cannot read {} to hash it", name));
        while (in) {
            in.read(buffer.data(), buffer.size());
            EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<size_t>(in.gcount()));
        }
        if (in.bad()) throw std::runtime_error(fmt::format("cannot read {} to hash it", name));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(digest.get(), value.data(), &length);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", value[i]);
    return hex;
}

}  // namespace Tarvo

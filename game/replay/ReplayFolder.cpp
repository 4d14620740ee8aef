#include "game/replay/ReplayFolder.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace Tarvo {
namespace {

constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kSuffix = ".replay";

// N of "session-N.replay"; none for any other name.
std::optional<uint64_t> NumberOf(const std::string& p_name) {
    if (p_name.size() <= kPrefix.size() + kSuffix.size() || !p_name.starts_with(kPrefix) ||
        !p_name.ends_with(kSuffix))
        return std::nullopt;
    const std::string digits =
        p_name.substr(kPrefix.size(), p_name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > 18 || !std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(digits);
}

}  // namespace

std::filesystem::path ReplayFolder::NewFile() const {
    std::filesystem::create_directories(_folder);
    std::vector<std::pair<uint64_t, std::filesystem::path>> kept;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(_folder))
        if (const auto number = NumberOf(entry.path().filename().string());
            number && entry.is_regular_file())
            kept.emplace_back(*number, entry.path());
    std::sort(kept.begin(), kept.end());
    const uint64_t next = kept.empty() ? 1 : kept.back().first + 1;
    // An old replay that cannot be removed only means one more is kept.
    for (size_t i = 0; i + std::max(_kept - 1, 0) < kept.size(); ++i) {
        std::error_code ignored;
        std::filesystem::remove(kept[i].second, ignored);
    }
    return _folder / fmt::format("{}{}{}", kPrefix, next, kSuffix);
}

}  // namespace Tarvo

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

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kSuffix = ".replay";
// Any 19 digits fit in 64 bits; past the last such number the replays are numbered anew.
constexpr size_t kMaxDigits = 19;
constexpr uint64_t kMaxNumber = 9'999'999'999'999'999'999u;
// Names taken by something else (a folder, a link) that a new replay steps past.
constexpr int kMaxTaken = 100;

// N of "session-N.replay"; none for any other name.
std::optional<uint64_t> NumberOf(const std::string& p_name) {
    if (p_name.size() <= kPrefix.size() + kSuffix.size() || !p_name.starts_with(kPrefix) ||
        !p_name.ends_with(kSuffix))
        return std::nullopt;
    const std::string digits =
        p_name.substr(kPrefix.size(), p_name.size() - kPrefix.size() - kSuffix.size());
    if (digits.size() > kMaxDigits ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(digits);
}

// Anything there, or what cannot be looked at.
bool Taken(const fs::path& p_path) {
    std::error_code error;
    return fs::symlink_status(p_path, error).type() != fs::file_type::not_found;
}

[[noreturn]] void Cannot(const std::string& p_what, const fs::path& p_folder) {
    throw fs::filesystem_error(p_what, p_folder, std::make_error_code(std::errc::file_exists));
}

}  // namespace

fs::path ReplayFolder::NewFile() const {
    fs::create_directories(_folder);
    std::vector<std::pair<uint64_t, fs::path>> kept;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder))
        if (const auto number = NumberOf(entry.path().filename().string());
            number && entry.is_regular_file())
            kept.emplace_back(*number, entry.path());
    std::sort(kept.begin(), kept.end());
    const auto name = [&](uint64_t p_number) {
        return _folder / fmt::format("{}{}{}", kPrefix, p_number, kSuffix);
    };
    // An old replay that cannot be removed only means one more is kept.
    const size_t removable = kept.size() - std::min(kept.size(), size_t(std::max(_kept - 1, 0)));
    std::vector<std::pair<uint64_t, fs::path>> left;
    for (size_t i = 0; i < kept.size(); ++i) {
        std::error_code error;
        if (i >= removable || !fs::remove(kept[i].second, error)) left.push_back(kept[i]);
    }
    uint64_t next = left.empty() ? 1 : left.back().first + 1;
    if (!left.empty() && left.back().first == kMaxNumber) {
        // The kept ones become 1, 2, ... in their order, and the new one follows them.
        next = 1;
        for (const auto& [number, path] : left) {
            if (number != next) {
                if (Taken(name(next)))
                    Cannot(fmt::format("no number is left after {} and {} is taken",
                                       path.filename().string(), name(next).filename().string()),
                           _folder);
                fs::rename(path, name(next));
            }
            ++next;
        }
    }
    for (int taken = 0; Taken(name(next)); ++taken, ++next)
        if (taken == kMaxTaken || next == kMaxNumber)
            Cannot(fmt::format("no free name for a new replay: {} names from {} on are taken",
                               taken + 1, name(next - taken).filename().string()),
                   _folder);
    return name(next);
}

}  // namespace Tarvo

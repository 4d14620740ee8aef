#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

/// Finds installed font files by family name through fontconfig, so the game ships no font of
/// its own and uses what the system's font packages provide.
class FontLocator {
public:
    /// The family fonts fall back to when a text names none.
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";

    /// The file of the installed font that best matches `family` (regular weight, upright).
    /// When the family is not installed, fontconfig's nearest substitute is taken and an info
    /// line names it. Throws `FontError` when no font file is installed at all.
    static std::filesystem::path Find(std::string_view family = kDefaultFamily);
};

}  // namespace Engine

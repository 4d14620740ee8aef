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

    /// Regular and bold on the OpenType weight scale (100 thin to 900 black).
    static constexpr int kRegular = 400;
    static constexpr int kBold = 700;

    /// The file of the installed upright font that best matches `family` at `weight` (the
    /// nearest weight the family has). When the family is not installed, fontconfig's nearest
    /// substitute is taken and a warning names it, and `package`, when given, as the system
    /// package that brings the family. Throws `FontError` when no font file is installed at all.
    static std::filesystem::path Find(std::string_view family = kDefaultFamily,
                                      int weight = kRegular, std::string_view package = {});
};

}  // namespace Engine

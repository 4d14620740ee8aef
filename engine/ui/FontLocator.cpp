/*
 * Asks fontconfig for the installed upright, scalable font closest to a family and weight, and
 * returns its file. A substitute family is accepted with a warning; an exception is thrown only
 * when fontconfig cannot start or no existing file comes out of the match.
 */
#include "engine/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FontError.h"

namespace Engine {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The value belongs to the pattern, so it is copied out; a missing property gives an empty string.
std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::filesystem::path FontLocator::Find(std::string_view family, int weight,
                                        std::string_view package) {
    // A `string_view` need not end in a null character, which fontconfig's C strings require.
    const std::string wanted(family);
    if (!FcInit()) throw FontError("fontconfig cannot be initialised; no font can be found");
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    // The two weight scales differ: OpenType 400 becomes 80 for fontconfig, and 700 becomes 200.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Only outline fonts: SDF glyphs and free scaling need them.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // `FcFontMatch` needs both substitutions done first, configuration before defaults.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    const std::string file = match ? StringOf(match.get(), FC_FILE) : std::string();
    // Fontconfig works from cached listings, so the file it names may have been removed since.
    if (file.empty() || !std::filesystem::exists(file))
        throw FontError("no font file found for family '" + wanted +
                        "'; install a font package such as fonts-dejavu-core");
    const std::string found = StringOf(match.get(), FC_FAMILY);
    if (found != wanted)
        Log::Warning("font family '" + wanted + "' is not installed" +
                     (package.empty() ? std::string() : " (package " + std::string(package) + ")") +
                     "; using '" + found + "' (" + file + ")");
    return file;
}

}  // namespace Engine

#include "engine/ui/FontFallback.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontError.h"

namespace Engine {
namespace {

struct Deleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

// The file of the best-matching installed scalable font whose character set holds `c`.
std::filesystem::path FileFor(char32_t c, bool bold) {
    if (!FcInit()) return {};
    std::unique_ptr<FcPattern, Deleter> pattern(FcPatternCreate());
    std::unique_ptr<FcCharSet, Deleter> characters(FcCharSetCreate());
    FcCharSetAddChar(characters.get(), FcChar32(c));
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, characters.get());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    // The sorted list, since the best match by family may lack the character.
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, Deleter> fonts(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!fonts) return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        FcCharSet* has = nullptr;
        FcBool scalable = FcFalse;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
            !FcCharSetHasChar(has, FcChar32(c)))
            continue;
        if (FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch &&
            !scalable)
            continue;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
            return reinterpret_cast<const char*>(file);
    }
    return {};
}

}  // namespace

FontFallback::FontFallback() = default;
FontFallback::~FontFallback() = default;

const Font* FontFallback::For(char32_t c, bool bold) {
    const std::pair key{c, bold};
    if (auto it = m_byCharacter.find(key); it != m_byCharacter.end()) return it->second;
    const Font* found = nullptr;
    // A font already taken serves the rest of its script too, which keeps a text in one face
    // and spares a fontconfig search per character.
    for (const auto& [file, font] : m_byFile)
        if (file.second == bold && font && font->HasGlyph(c))
            return m_byCharacter.emplace(key, font.get()).first->second;
    if (const std::filesystem::path file = FileFor(c, bold); !file.empty()) {
        std::shared_ptr<Font>& font = m_byFile[{file, bold}];
        if (!font) {
            try {
                font = Font::Load(file);
                // No bold face has the character: its regular one, thickened.
                if (bold && !font->Bold()) font->SetSyntheticBold(true);
                Log::Info("font '" + font->Name() + "' (" + file.string() + (bold ? ", bold" : "") +
                          ") serves characters the text's font lacks");
            } catch (const FontError& e) {
                Log::Warning(std::string("fallback font unusable: ") + e.what());
            }
        }
        if (font && font->HasGlyph(c)) found = font.get();
    }
    m_byCharacter.emplace(key, found);
    return found;
}

}  // namespace Engine

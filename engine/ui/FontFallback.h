#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace Engine {

class Font;

/// Installed fonts for the characters a text's own font lacks (Arabic, Hebrew, CJK in a Latin
/// face), found through fontconfig by the character and kept for the life of the engine. A bold
/// text gets bold faces, so its words keep one weight across scripts: an installed bold face
/// where there is one, else the regular face drawn bold.
class FontFallback {
public:
    FontFallback();
    ~FontFallback();

    /// An installed scalable font that has `c`, of the weight asked for, loaded once per file
    /// and weight; null when none has it.
    const Font* For(char32_t c, bool bold = false);

private:
    std::map<std::pair<char32_t, bool>, const Font*> m_byCharacter;
    std::map<std::pair<std::filesystem::path, bool>, std::shared_ptr<Font>> m_byFile;
};

}  // namespace Engine

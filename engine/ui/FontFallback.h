#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <unordered_map>

namespace Engine {

class Font;

/// Installed fonts for the characters a text's own font lacks (Arabic, Hebrew, CJK in a Latin
/// face), found through fontconfig by the character and kept for the life of the engine.
class FontFallback {
public:
    FontFallback();
    ~FontFallback();

    /// An installed scalable font that has `c`, loaded once per file; null when none has it.
    const Font* For(char32_t c);

private:
    std::unordered_map<char32_t, const Font*> m_byCharacter;
    std::map<std::filesystem::path, std::shared_ptr<Font>> m_byFile;
};

}  // namespace Engine

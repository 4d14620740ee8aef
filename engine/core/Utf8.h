#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

/// Strict UTF-8, as the Unicode standard defines it: no overlong forms, no surrogates, nothing
/// above U+10FFFF, no truncated sequence and no stray continuation byte.
class Utf8 {
public:
    Utf8() = delete;

    /// Text that is not UTF-8; `Offset` is the first byte of the sequence at fault. The message
    /// quotes no text.
    class Error : public std::runtime_error {
    public:
        explicit Error(size_t p_offset);
        size_t Offset() const { return _offset; }

    private:
        size_t _offset;
    };

    /// One step through the text: a character, or a sequence that is none.
    struct Step {
        char32_t character;  ///< U+FFFD when the sequence is not valid
        size_t length;       ///< bytes taken, at least 1
        bool valid;
    };

    /// The character that starts at `p_offset` (< the text's size). An ill-formed sequence takes
    /// its longest start that some valid sequence shares, at least one byte, so that decoding
    /// goes on right after it: each ill-formed part stands for one U+FFFD.
    static Step Next(std::string_view p_text, size_t p_offset);

    /// Every character; throws `Error` at the first ill-formed sequence.
    static std::u32string Decode(std::string_view p_text);
    /// Every character, each ill-formed part replaced by one U+FFFD, for text that is shown.
    static std::u32string DecodeReplacing(std::string_view p_text);

    /// Appends the encoding of `p_character`, which must be a Unicode scalar value.
    static void Append(std::string& p_out, char32_t p_character);

    static constexpr char32_t kReplacement = 0xFFFD;
};

}  // namespace Engine

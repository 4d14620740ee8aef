/*
 * Runs one table of byte strings through both ways of decoding UTF-8. The replacing decoder must
 * give the text with U+FFFD for ill-formed parts, while the strict one must throw an error holding
 * the offset of the first fault. Well-formed cases are also encoded again and must return to the
 * same bytes.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <optional>
#include <string>

using Engine::Utf8;

namespace {

struct Utf8Case {
    std::string bytes;
    std::u32string shown;           // with each ill-formed part replaced
    // Empty when the bytes are well formed, which also selects the round trip through Append.
    std::optional<size_t> errorAt;  // strict decoding: the first ill-formed sequence
};

// Makes unprintable bytes readable in a failure trace. Reading them as unsigned keeps 80 to FF
// positive, so C3 prints as C3.
std::string Hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) out += fmt::format("{:02X} ", c);
    return out;
}

TEST(Utf8Test, AcceptsExactlyTheWellFormedSequences) {
    using namespace std::string_literals;
    // A sequence that starts well and is cut short gives one U+FFFD for all its bytes, as F0 9F 99
    // does. In E0 80 AF the 80 may not follow E0, so each byte is replaced alone, giving three.
    // The null is added as a character because a plain literal would end there, and "b" stands
    // apart from \xFF because the escape would take it in as another hex digit.
    const Utf8Case cases[] = {
        {"", U"", {}},
        {"57%"s + '\0', U"57%"s + U'\0', {}},
        {"\xC3\xA9t\xC3\xA9", U"été", {}},
        {"\xE2\x82\xAC", U"€", {}},
        {"\xF0\x9F\x99\x82!", U"🙂!", {}},
        // the edges of each length and of the surrogates
        {"\xC2\x80\xDF\xBF", U"\u0080\u07FF", {}},
        {"\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", U"\u0800\uD7FF\uE000\uFFFF", {}},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF", {}},
        // not a lead byte, stray continuation bytes
        {"a\xFF"s + "b", U"a\uFFFDb", 1},
        {"\x80", U"\uFFFD", 0},
        {"a\xBF\xBF", U"a\uFFFD\uFFFD", 1},
        // truncated: at the end, or before a byte that cannot continue it
        {"\xC3", U"\uFFFD", 0},
        {"\xE2\x82z", U"\uFFFDz", 0},
        {"\xF0\x9F\x99", U"\uFFFD", 0},
        {"\xE2\x82\xAC\xE2\x82", U"€\uFFFD", 3},
        // overlong forms
        {"\xC0\xAF", U"\uFFFD\uFFFD", 0},
        {"\xC1\xBF", U"\uFFFD\uFFFD", 0},
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", 0},
        {"\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
        // surrogates, past U+10FFFF
        {"x\xED\xA0\x80", U"x\uFFFD\uFFFD\uFFFD", 1},
        {"\xED\xBF\xBF", U"\uFFFD\uFFFD\uFFFD", 0},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
        {"\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", 0},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(Hex(c.bytes));
        EXPECT_EQ(Utf8::DecodeReplacing(c.bytes), c.shown);
        if (c.errorAt) {
            try {
                Utf8::Decode(c.bytes);
                ADD_FAILURE() << "accepted";
            } catch (const Utf8::Error& e) {
                // The offset is where the broken sequence starts, not where decoding stopped: E2
                // 82 AC E2 82 reports 3, not 5.
                EXPECT_EQ(e.Offset(), *c.errorAt);
            }
            // Replaced text cannot be encoded back to the ill-formed bytes, so the round trip is
            // left out.
            continue;
        }
        EXPECT_EQ(Utf8::Decode(c.bytes), c.shown);
        std::string encoded;
        for (char32_t character : c.shown) Utf8::Append(encoded, character);
        EXPECT_EQ(encoded, c.bytes);
    }
}

}  // namespace

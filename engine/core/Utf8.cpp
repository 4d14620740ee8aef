/*
 * Decodes and encodes UTF-8 one character at a time. Next does all the checking, and both decoders
 * loop over it, moving on by the length it reports. They differ only at an ill-formed sequence,
 * where Decode throws with its offset and DecodeReplacing keeps the replacement character. Append
 * goes the other way.
 */
#include "engine/core/Utf8.h"

#include <cassert>
#include <cstdint>

namespace Engine {
namespace {

// A lead byte's sequence length and the range of the byte after it, which is where overlong
// forms, surrogates and values past U+10FFFF are ruled out.
struct Lead {
    size_t length;  // 0: never a lead (continuation bytes, C0, C1, F5 and above)
    uint8_t low;
    uint8_t high;
};

Lead LeadOf(uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
    // Below A0 the value would fit in two bytes.
    if (byte == 0xE0) return {3, 0xA0, 0xBF};
    // Second bytes from A0 up would give surrogates. This test must precede the wider E1 to EF
    // range, which would accept them.
    if (byte == 0xED) return {3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
    if (byte == 0xF0) return {4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
    // A second byte above 8F would pass U+10FFFF.
    if (byte == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

Utf8::Error::Error(size_t p_offset)
    : std::runtime_error("text is not valid UTF-8 at byte " + std::to_string(p_offset)),
      _offset(p_offset) {}

Utf8::Step Utf8::Next(std::string_view p_text, size_t p_offset) {
    assert(p_offset < p_text.size());
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(p_text[p_offset + k]); };
    const uint8_t first = byte(0);
    if (first < 0x80) return {first, 1, true};
    const Lead lead = LeadOf(first);
    if (lead.length == 0) return {kReplacement, 1, false};
    // Keeps the lead's payload bits: five, four or three for lengths 2, 3 and 4. For E2 82 AC it
    // starts at 2, then grows to 0x82 and 0x20AC.
    char32_t character = first & (0x7F >> lead.length);
    const size_t available = p_text.size() - p_offset;
    for (size_t k = 1; k < lead.length; ++k) {
        const uint8_t low = k == 1 ? lead.low : 0x80;
        const uint8_t high = k == 1 ? lead.high : 0xBF;
        // The length check comes first, so no byte past the end is read. The failing byte isn't
        // consumed: in E2 82 41 two bytes are taken, and 41 starts the next step.
        if (k >= available || byte(k) < low || byte(k) > high) return {kReplacement, k, false};
        character = (character << 6) | (byte(k) & 0x3F);
    }
    return {character, lead.length, true};
}

std::u32string Utf8::Decode(std::string_view p_text) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is enough room.
    out.reserve(p_text.size());
    for (size_t i = 0; i < p_text.size();) {
        const Step step = Next(p_text, i);
        if (!step.valid) throw Error(i);
        out.push_back(step.character);
        i += step.length;
    }
    return out;
}

std::u32string Utf8::DecodeReplacing(std::string_view p_text) {
    std::u32string out;
    out.reserve(p_text.size());
    for (size_t i = 0; i < p_text.size();) {
        const Step step = Next(p_text, i);
        out.push_back(step.character);
        i += step.length;
    }
    return out;
}

void Utf8::Append(std::string& p_out, char32_t p_character) {
    assert(p_character <= 0x10FFFF && (p_character < 0xD800 || p_character > 0xDFFF));
    const auto put = [&p_out](char32_t bits) { p_out.push_back(static_cast<char>(bits)); };
    if (p_character < 0x80) {
        put(p_character);
    } else if (p_character < 0x800) {
        put(0xC0 | (p_character >> 6));
        put(0x80 | (p_character & 0x3F));
    } else if (p_character < 0x10000) {
        // U+20AC is split into 2, 2 and 2C, giving E2 82 AC.
        put(0xE0 | (p_character >> 12));
        put(0x80 | ((p_character >> 6) & 0x3F));
        put(0x80 | (p_character & 0x3F));
    } else {
        put(0xF0 | (p_character >> 18));
        put(0x80 | ((p_character >> 12) & 0x3F));
        put(0x80 | ((p_character >> 6) & 0x3F));
        put(0x80 | (p_character & 0x3F));
    }
}

}  // namespace Engine

/*
 * Decodes in one pass: the lead byte sets the length, the first payload bits and the smallest
 * value allowed, continuation bytes add six bits each, and the result is checked before it is
 * appended.
 */
#include "engine/ui/Utf8.h"

namespace Engine {

std::u32string DecodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    // A character takes at least one byte, so the byte count is an upper bound on the output.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, c = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, c = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, c = lead & 0x07, minimum = 0x10000;
        } else {
            // A continuation byte with no lead, or a byte from 0xF8 up, costs one replacement and
            // one step.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        int taken = 1;
        for (; taken < length && i + size_t(taken) < text.size(); ++taken) {
            const auto next = static_cast<unsigned char>(text[i + size_t(taken)]);
            // The offending byte is not consumed: E2 82 41 gives U+FFFD for the first two bytes,
            // then `A`.
            if ((next & 0xC0) != 0x80) break;
            // For E2 82 AC, c goes 0x2, 0x82, 0x20AC.
            c = (c << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80.
        const bool valid =
            taken == length && c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        out.push_back(valid ? c : kReplacement);
        i += size_t(taken);
    }
    return out;
}

}  // namespace Engine

/*
 * Walks the chunks of a PNG held in memory and throws at the first thing that does not fit,
 * without unpacking any pixels. CheckChunks starts with ReadHeader, so the signature and the image
 * header are known to be good before the walk begins. The walk then relies on each length being
 * checked against the bytes left before it is used to move on.
 */
#include "engine/render/PngStructure.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/render/RenderFileError.h"

namespace Engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Building the value by shifts gives the same result on any host byte order, and the casts keep a
// high first byte from overflowing a signed int.
uint32_t BigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The chunk checksum (CRC-32, polynomial 0xEDB88320).
uint32_t Crc(const unsigned char* data, size_t size) {
    // Built on the first call and then reused: one lookup replaces eight shift steps for each
    // byte.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool Is(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

}  // namespace

PngStructure::Header PngStructure::ReadHeader(const unsigned char* data, size_t size) {
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        throw RenderFileError("is not a PNG picture");
    const size_t at = sizeof kSignature;
    // The length and type take 8 bytes and the header's data 13. The signature check above ensures
    // that size - at cannot wrap.
    if (size - at < 8 + 13 || BigEndian(data + at) != 13 || !Is(data + at + 4, "IHDR"))
        throw RenderFileError("has no image header");
    Header header;
    // A stored size may exceed what an int holds; clamping keeps it from turning negative.
    header.width = int(std::min<uint32_t>(BigEndian(data + at + 8), INT32_MAX));
    header.height = int(std::min<uint32_t>(BigEndian(data + at + 12), INT32_MAX));
    if (header.width == 0 || header.height == 0) throw RenderFileError("has no pixels");
    return header;
}

void PngStructure::CheckChunks(const unsigned char* data, size_t size) {
    ReadHeader(data, size);
    bool imageData = false;
    for (size_t at = sizeof kSignature;;) {
        if (size - at < 12) throw RenderFileError("is cut short");
        const uint32_t length = BigEndian(data + at);
        const unsigned char* type = data + at + 4;
        // Subtracting on this side avoids overflow with a huge length. In a 100-byte file, the
        // chunk at 33 may hold at most 55 bytes, as 12 go to length, type and checksum.
        if (length > size - at - 12) throw RenderFileError("is cut short or has a torn chunk");
        // The checksum covers the type and the data, but not the length field.
        if (Crc(type, 4 + size_t(length)) != BigEndian(type + 4 + length))
            throw RenderFileError("is damaged (a chunk's checksum does not match)");
        imageData = imageData || Is(type, "IDAT");
        at += 12 + size_t(length);
        // The only way out without an error; bytes after the end chunk are not examined.
        if (Is(type, "IEND")) break;
    }
    if (!imageData) throw RenderFileError("has no image data");
}

}  // namespace Engine

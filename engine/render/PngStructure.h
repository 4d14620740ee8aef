#pragma once

#include <cstddef>
#include <string>

namespace Engine {

/// Checks a PNG file's chunk structure without decoding it: the signature, an image header
/// first, every chunk whole with a matching checksum, image data, and the end chunk last. A
/// file cut short, overwritten or with a torn chunk is refused here, so a picture can be
/// decoded later, when it is first drawn.
class PngStructure {
public:
    struct Header {
        int width = 0;
        int height = 0;
    };

    /// The signature and the image header's size, read before anything else. These and
    /// `CheckChunks` throw `RenderFileError` saying what is wrong (the caller adds the name).
    static Header ReadHeader(const unsigned char* data, size_t size);
    static void CheckChunks(const unsigned char* data, size_t size);
};

}  // namespace Engine

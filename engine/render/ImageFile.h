#pragma once

#include <memory>
#include <string>

namespace Engine {

class Texture;

/// PNG files in and out (stb_image / stb_image_write).
class ImageFile {
public:
    /// Largest side of a picture that is decoded, in pixels: a phone's texture limit, and
    /// 256 MB decoded at most.
    static constexpr int kMaxSide = 8192;

    /// Any PNG (grey, grey + alpha, RGB, RGBA) as an RGBA8 texture named after the file.
    /// Throws `RenderFileError` for a missing, unreadable or damaged file, or one with a side
    /// above `kMaxSide`, which is refused from its header before anything is decoded.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    /// The same from bytes in memory; `name` names the texture and the errors.
    static std::shared_ptr<Texture> DecodePng(const unsigned char* data, size_t size,
                                              const std::string& name);
    /// The same, decoded only when its pixels are first needed. The file's structure and size
    /// are checked now and refused as `DecodePng` refuses them; a picture that passes and still
    /// fails to decode is logged and stays transparent.
    static std::shared_ptr<Texture> ReadPng(std::string bytes, const std::string& name);
    /// Writes an RGBA8 or R8 texture; throws `RenderFileError`, naming the file and the cause,
    /// when the file cannot be written whole (a full disk too) or the texture has no CPU pixels.
    /// A regular file that was not written whole is removed.
    static void SavePng(const Texture& texture, const std::string& path);
};

}  // namespace Engine

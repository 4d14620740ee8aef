/*
 * Turns PNG data into RGBA8 textures and writes textures back out as PNG, with stb doing the
 * coding. Loading takes one of two paths: `LoadPng` reads a file and has `DecodePng` decode it at
 * once, while `ReadPng` checks the structure first and leaves the decoding to a callback held by
 * the texture. Both paths check the declared sides before any pixels are decoded. Saving encodes
 * into memory before the destination is opened. Failures found here are thrown as
 * `RenderFileError` with the image's name or path in the message.
 */
#include "engine/render/ImageFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>

#include <fmt/format.h>

#include "engine/render/PngStructure.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// The header alone decides what decoding would allocate: a small file may declare gigabytes.
void CheckSides(const std::string& name, int width, int height) {
    if (width > ImageFile::kMaxSide || height > ImageFile::kMaxSide)
        throw RenderFileError(fmt::format("'{}' is {} x {} pixels, more than {} on a side", name,
                                          width, height, ImageFile::kMaxSide));
}

std::vector<uint8_t> DecodeRgba(const unsigned char* data, size_t size, const std::string& name,
                                int& width, int& height) {
    int channels = 0;
    // The final 4 makes stb expand every image to four channels; `channels` only receives the
    // count stored in the file.
    unsigned char* pixels = stbi_load_from_memory(data, int(size), &width, &height, &channels, 4);
    if (!pixels) {
        // Some damage fails without a reason recorded.
        const char* reason = stbi_failure_reason();
        throw RenderFileError("'" + name + "' is damaged: " + (reason ? reason : "cannot be decoded"));
    }
    // The cast makes the product a `size_t`: 20000 x 30000 x 4 is 2.4 billion, too large for an
    // `int`.
    std::vector<uint8_t> rgba(pixels, pixels + size_t(width) * height * 4);
    stbi_image_free(pixels);
    return rgba;
}

// A file that cannot be written whole is removed, so no part of a picture passes for one; a
// device or other non-file in its place is left alone.
void WriteWhole(const std::string& bytes, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw RenderFileError("image file '" + path +
                              "' cannot be created: " + std::strerror(errno));
    // Flushing forces out buffered bytes, so a full disk shows up here even if `fwrite` accepted
    // everything.
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved now because `fclose` may overwrite `errno`. If the write succeeded, the failure came
    // from closing, and the newer `errno` is reported instead.
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return;
    const std::string cause = std::strerror(written ? errno : error);
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
    throw RenderFileError("image file '" + path + "' cannot be written: " + cause);
}

}  // namespace

std::shared_ptr<Texture> ImageFile::LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderFileError("image file '" + path + "' cannot be opened");
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // "art/icon.png" becomes "icon". Without a slash, `npos + 1` wraps to 0 and the whole path is
    // kept; without a dot, the name stays whole.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.rfind('.'));
    try {
        return DecodePng(bytes.data(), bytes.size(), name);
    } catch (const RenderFileError& e) {
        throw RenderFileError("image file '" + path + "': " + e.what());
    }
}

std::shared_ptr<Texture> ImageFile::DecodePng(const unsigned char* data, size_t size,
                                              const std::string& name) {
    int declaredWidth = 0, declaredHeight = 0;
    // The size checks come first because stb takes the length as an `int`.
    if (size < 8 || size > size_t(std::numeric_limits<int>::max()) ||
        !stbi_info_from_memory(data, int(size), &declaredWidth, &declaredHeight, nullptr))
        throw RenderFileError("'" + name + "' is not an image");
    CheckSides(name, declaredWidth, declaredHeight);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels = DecodeRgba(data, size, name, width, height);
    auto texture = std::make_shared<Texture>(name, width, height, TextureFormat::RGBA8,
                                             Texture::PixelSource{});
    texture->SetPixels(std::move(pixels));
    return texture;
}

std::shared_ptr<Texture> ImageFile::ReadPng(std::string bytes, const std::string& name) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Puts the image's name in front of messages from the structure checks, which are not given
    // it.
    const auto named = [&name](const auto& check) {
        try {
            return check();
        } catch (const RenderFileError& e) {
            throw RenderFileError("'" + name + "' " + e.what());
        }
    };
    const PngStructure::Header header =
        named([&] { return PngStructure::ReadHeader(data, bytes.size()); });
    CheckSides(name, header.width, header.height);
    named([&] { PngStructure::CheckChunks(data, bytes.size()); });
    // The callback shares ownership of the bytes, so they outlive this call. `data` points into
    // the moved-from string and must not be used from here on.
    auto file = std::make_shared<const std::string>(std::move(bytes));
    return std::make_shared<Texture>(
        name, header.width, header.height, TextureFormat::RGBA8, [file, name] {
            // Damage in the compressed pixels surfaces when this runs, not from `ReadPng`.
            int width = 0, height = 0;
            return DecodeRgba(reinterpret_cast<const unsigned char*>(file->data()), file->size(),
                              name, width, height);
        });
}

void ImageFile::SavePng(const Texture& texture, const std::string& path) {
    if (texture.Pixels().empty())
        throw RenderFileError("texture '" + texture.Name() + "' has no pixels to write");
    const int channels = Texture::BytesPerPixel(texture.Format());
    // Encoded in memory and written here: stb's own file writing drops its write errors, so a
    // full disk gave an empty file reported as saved.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
    };
    // Rows are passed as tightly packed: 256 pixels of 4 bytes give a stride of 1024.
    if (!stbi_write_png_to_func(append, &png, texture.Width(), texture.Height(), channels,
                                texture.Pixels().data(), texture.Width() * channels))
        throw RenderFileError("image file '" + path + "' cannot be encoded");
    // Opening the file truncates it, so a failed encoding leaves an earlier picture at `path`
    // intact.
    WriteWhole(png, path);
}

}  // namespace Engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {

enum class TextureFormat {
    RGBA8,  // four bytes per pixel, straight (not premultiplied) alpha
    R8,     // one byte per pixel: masks and signed-distance glyph atlases
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// A CPU-side image: size, format and pixels, rows from the top of the image down (as image
/// files store them; texture coordinates still have v = 0 at the bottom edge). The GPU
/// copy belongs to the graphics backend, which uploads lazily and again whenever `Version()`
/// has changed since its last upload. Shared by whoever uses it (`std::shared_ptr`).
///
/// The pixels may be made only when first read or written (a picture decoded when first
/// drawn, so that runs without a window decode none); size and format are known from the
/// start.
class Texture : public Object {
public:
    /// Makes the pixels: exactly width × height × bytes per pixel, or throws. A source that
    /// fails is logged as an error and leaves the texture transparent.
    using PixelSource = std::function<std::vector<uint8_t>()>;

    Texture(std::string name, int width, int height, TextureFormat format = TextureFormat::RGBA8);
    /// A texture whose pixels `source` makes when first needed.
    Texture(std::string name, int width, int height, TextureFormat format, PixelSource source);

    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    static int BytesPerPixel(TextureFormat format) { return format == TextureFormat::R8 ? 1 : 4; }

    /// Tightly packed rows, top row first. Empty for render targets, whose pixels live on the GPU.
    const std::vector<uint8_t>& Pixels() const {
        MakePixels();
        return m_pixels;
    }
    /// Replaces every pixel; throws `std::invalid_argument` when the size does not match.
    void SetPixels(std::vector<uint8_t> pixels);
    /// Write access for bulk edits; call `MarkChanged` when done.
    uint8_t* PixelData() {
        MakePixels();
        return m_pixels.data();
    }
    /// Whether the pixels are still to be made.
    bool PixelsPending() const { return bool(m_source); }
    void MarkChanged() { ++m_version; }
    /// New size, every pixel transparent black.
    void Resize(int width, int height);

    /// `y` counts from the top row. Outside the image: clear colour (get) or nothing (set).
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    /// Grows with every change of pixels or size.
    uint64_t Version() const { return m_version; }

    FilterMode Filter() const { return m_filter; }
    void SetFilter(FilterMode filter) { m_filter = filter; }
    WrapMode Wrap() const { return m_wrap; }
    void SetWrap(WrapMode wrap) { m_wrap = wrap; }

    /// True for GPU render targets (`RenderTexture`).
    virtual bool IsRenderTarget() const { return false; }

protected:
    /// For render targets: a size and no CPU pixels.
    struct NoPixels {};
    Texture(std::string name, int width, int height, NoPixels);

private:
    void MakePixels() const;

    std::string m_name;
    int m_width;
    int m_height;
    TextureFormat m_format;
    // Made on first use from the source, if there is one.
    mutable std::vector<uint8_t> m_pixels;
    mutable PixelSource m_source;
    uint64_t m_version = 1;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
};

}  // namespace Engine

// Names that scene and asset files use for the values.
template <>
struct Engine::EnumNames<Engine::FilterMode> {
    static constexpr std::string_view names[] = {"Point", "Bilinear"};
};
template <>
struct Engine::EnumNames<Engine::WrapMode> {
    static constexpr std::string_view names[] = {"Clamp", "Repeat"};
};

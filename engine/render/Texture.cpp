/*
 * Keeps an image's pixels in memory, either allocated at once or made by a source on first use.
 * Reads and single-pixel writes go through MakePixels first, while SetPixels, Resize and Fill drop
 * a pending source because they replace everything. Each edit ends in MarkChanged, so the version
 * tells users of the pixels to fetch them again.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

uint8_t ToByte(float channel) {
    // Clamping comes first so that the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// A side is at least 1, so the computed buffer size is never zero or negative.
int Positive(int size) { return size < 1 ? 1 : size; }

}  // namespace

// The buffer is sized from the members, which are already raised to at least 1. The size_t cast
// keeps the product from overflowing int.
Texture::Texture(std::string name, int width, int height, TextureFormat format)
    : m_name(std::move(name)),
      m_width(Positive(width)),
      m_height(Positive(height)),
      m_format(format),
      m_pixels(size_t(m_width) * m_height * BytesPerPixel(format), 0) {}

Texture::Texture(std::string name, int width, int height, TextureFormat format,
                 PixelSource source)
    : m_name(std::move(name)),
      m_width(Positive(width)),
      m_height(Positive(height)),
      m_format(format),
      m_source(std::move(source)) {}

void Texture::MakePixels() const {
    if (!m_source) return;
    // The source is taken out before it runs, so it is called only once even if it fails, and
    // reading this texture from inside it does not start it again.
    const PixelSource source = std::move(m_source);
    m_source = nullptr;
    const size_t expected = size_t(m_width) * m_height * BytesPerPixel(m_format);
    try {
        m_pixels = source();
        if (m_pixels.size() == expected) return;
        Log::Error(fmt::format("texture '{}': {} bytes made, {} expected; drawn transparent",
                               m_name, m_pixels.size(), expected));
    } catch (const std::exception& e) {
        Log::Error(fmt::format("texture '{}': {}; drawn transparent", m_name, e.what()));
    }
    // Reached after an exception or a wrong size; a full buffer keeps later indexing within
    // bounds. The version stays as it was.
    m_pixels.assign(expected, 0);
}

// The pixel buffer stays empty, which is what makes GetPixel, SetPixel and Fill do nothing here.
Texture::Texture(std::string name, int width, int height, NoPixels)
    : m_name(std::move(name)),
      m_width(Positive(width)),
      m_height(Positive(height)),
      m_format(TextureFormat::RGBA8) {}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
    const size_t expected = size_t(m_width) * m_height * BytesPerPixel(m_format);
    // Tested before any member changes, so a throw leaves the texture as it was.
    if (IsRenderTarget() || pixels.size() != expected)
        throw std::invalid_argument("texture '" + m_name + "': " + std::to_string(pixels.size()) +
                                    " bytes given, " + std::to_string(expected) + " expected");
    // A source left pending would overwrite the new pixels at the next read.
    m_source = nullptr;
    m_pixels = std::move(pixels);
    MarkChanged();
}

void Texture::Resize(int width, int height) {
    m_width = Positive(width);
    m_height = Positive(height);
    // The pending source makes pixels for the old size.
    m_source = nullptr;
    if (!IsRenderTarget())
        m_pixels.assign(size_t(m_width) * m_height * BytesPerPixel(m_format), 0);
    MarkChanged();
}

Color Texture::GetPixel(int x, int y) const {
    MakePixels();
    if (m_pixels.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
    const int bpp = BytesPerPixel(m_format);
    // Rows follow one another without gaps: in an RGBA8 image 4 wide, pixel (1, 2) starts at byte
    // (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * bpp];
    if (m_format == TextureFormat::R8) return {p[0] / 255.0f, 0, 0, 1};
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color color) {
    // Made before the write, or the source would later replace this pixel.
    MakePixels();
    if (m_pixels.empty() || x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    const int bpp = BytesPerPixel(m_format);
    uint8_t* p = &m_pixels[(size_t(y) * m_width + x) * bpp];
    p[0] = ToByte(color.r);
    if (m_format == TextureFormat::RGBA8) {
        p[1] = ToByte(color.g);
        p[2] = ToByte(color.b);
        p[3] = ToByte(color.a);
    }
    MarkChanged();
}

void Texture::Fill(Color color) {
    // Every byte is overwritten below, so the source need not run; only the buffer's size matters.
    if (m_source) {
        m_source = nullptr;
        if (!IsRenderTarget()) m_pixels.resize(size_t(m_width) * m_height * BytesPerPixel(m_format));
    }
    if (m_pixels.empty()) return;
    const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const int bpp = BytesPerPixel(m_format);
    // With one byte per pixel the index is always 0, so R8 takes red alone.
    for (size_t i = 0; i < m_pixels.size(); ++i) m_pixels[i] = bytes[i % bpp];
    MarkChanged();
}

}  // namespace Engine

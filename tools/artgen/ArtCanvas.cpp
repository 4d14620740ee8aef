/*
 * Paints shape layers into float buffers and converts the result to 8-bit RGBA. Paint blends one
 * layer over what earlier calls left, so the order of calls decides what lies on top. Colour stays
 * multiplied by opacity until ToTexture divides it out again, and rounding to bytes happens only
 * there, so errors don't build up from layer to layer.
 */
#include "tools/artgen/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "tools/artgen/ShapeLayer.h"

namespace ArtGen {
namespace {

// Clamps before scaling, as a value outside 0..1 would wrap round in a uint8_t. 0.5 gives 127.5,
// which rounds to 128.
uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_color(size_t(width) * height * 3, 0),
      m_alpha(size_t(width) * height, 0) {}

void ArtCanvas::Paint(const ShapeLayer& layer) {
    float paint[3];
    for (size_t c = 0; c < 3; ++c)
        paint[c] = std::clamp(layer.color.empty() ? layer.value : layer.color[c], 0.0f, 1.0f);
    const float opacity = std::clamp(layer.alpha, 0.0f, 1.0f);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Pixel centre, from the picture's centre, y up (row 0 is the top).
            const Engine::Vector2 p{x + 0.5f - m_width / 2.0f, m_height / 2.0f - (y + 0.5f)};
            const float a = opacity * layer.Coverage(p);
            if (a <= 0) continue;
            const size_t i = size_t(y) * m_width + x;
            float* color = &m_color[i * 3];
            if (layer.erase) {
                // Colour is premultiplied, so it must shrink together with opacity to keep the
                // visible colour. Colour 0.4 at opacity 0.8 shows as 0.5; erased by half it is 0.2
                // at 0.4, still 0.5.
                for (size_t c = 0; c < 3; ++c) color[c] *= 1 - a;
                m_alpha[i] *= 1 - a;
            } else {
                for (size_t c = 0; c < 3; ++c) color[c] = paint[c] * a + color[c] * (1 - a);
                m_alpha[i] = a + m_alpha[i] * (1 - a);
            }
        }
    }
}

std::shared_ptr<Engine::Texture> ArtCanvas::ToTexture(const std::string& name,
                                                      ArtEncoding encoding) const {
    auto texture = std::make_shared<Engine::Texture>(name, m_width, m_height);
    uint8_t* out = texture->PixelData();
    for (size_t i = 0; i < m_alpha.size(); ++i) {
        const uint8_t alpha = Byte(m_alpha[i]);
        if (encoding == ArtEncoding::Offsets) {
            const int x = int(i % m_width), y = int(i / m_width);
            Engine::Vector2 d{x + 0.5f - m_width / 2.0f, m_height / 2.0f - (y + 0.5f)};
            const float length = glm::length(d);
            // With odd width and height the middle pixel lies exactly on the centre. It has no
            // direction and keeps (0, 0), stored as 128, 128.
            if (length > 0) d /= length;
            out[i * 4 + 0] = Byte(0.5f + 0.5f * d.x);
            out[i * 4 + 1] = Byte(0.5f + 0.5f * d.y);
            out[i * 4 + 2] = 255;
        } else {
            // Grey pictures are painted in grey only, so their red is their grey.
            const size_t channels = encoding == ArtEncoding::Color ? 3 : 1;
            // With one channel c % channels is 0 for all three, which copies red into green and
            // blue. Testing the rounded alpha also keeps the division away from an opacity of 0.
            for (size_t c = 0; c < 3; ++c)
                out[i * 4 + c] =
                    alpha == 0 ? 255 : Byte(m_color[i * 3 + c % channels] / m_alpha[i]);
        }
        out[i * 4 + 3] = alpha;
    }
    texture->MarkChanged();
    return texture;
}

}  // namespace ArtGen

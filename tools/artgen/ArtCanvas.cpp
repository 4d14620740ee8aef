#include "tools/artgen/ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/Texture.h"
#include "tools/artgen/ShapeLayer.h"

namespace ArtGen {
namespace {

uint8_t Byte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

ArtCanvas::ArtCanvas(int width, int height)
    : m_width(width),
      m_height(height),
      m_value(size_t(width) * height, 0),
      m_alpha(size_t(width) * height, 0) {}

void ArtCanvas::Paint(const ShapeLayer& layer) {
    const float value = std::clamp(layer.value, 0.0f, 1.0f);
    const float opacity = std::clamp(layer.alpha, 0.0f, 1.0f);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // Pixel centre, from the picture's centre, y up (row 0 is the top).
            const Engine::Vector2 p{x + 0.5f - m_width / 2.0f, m_height / 2.0f - (y + 0.5f)};
            const float a = opacity * layer.Coverage(p);
            if (a <= 0) continue;
            const size_t i = size_t(y) * m_width + x;
            if (layer.erase) {
                m_value[i] *= 1 - a;
                m_alpha[i] *= 1 - a;
            } else {
                m_value[i] = value * a + m_value[i] * (1 - a);
                m_alpha[i] = a + m_alpha[i] * (1 - a);
            }
        }
    }
}

std::shared_ptr<Engine::Texture> ArtCanvas::ToTexture(const std::string& name, bool offsets) const {
    auto texture = std::make_shared<Engine::Texture>(name, m_width, m_height);
    uint8_t* out = texture->PixelData();
    for (size_t i = 0; i < m_alpha.size(); ++i) {
        const uint8_t alpha = Byte(m_alpha[i]);
        if (offsets) {
            const int x = int(i % m_width), y = int(i / m_width);
            Engine::Vector2 d{x + 0.5f - m_width / 2.0f, m_height / 2.0f - (y + 0.5f)};
            const float length = glm::length(d);
            if (length > 0) d /= length;
            out[i * 4 + 0] = Byte(0.5f + 0.5f * d.x);
            out[i * 4 + 1] = Byte(0.5f + 0.5f * d.y);
            out[i * 4 + 2] = 255;
        } else {
            const uint8_t grey = alpha == 0 ? 255 : Byte(m_value[i] / m_alpha[i]);
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = grey;
        }
        out[i * 4 + 3] = alpha;
    }
    texture->MarkChanged();
    return texture;
}

}  // namespace ArtGen

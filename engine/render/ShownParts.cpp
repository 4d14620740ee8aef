#include "engine/render/ShownParts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/render/Texture.h"

namespace Engine {
namespace {

// A texel coordinate beyond the texture's edge, where the filter finds it.
int Wrapped(int p_at, int p_size, WrapMode p_wrap) {
    if (p_wrap == WrapMode::Repeat) return ((p_at % p_size) + p_size) % p_size;
    return std::clamp(p_at, 0, p_size - 1);
}

}  // namespace

std::vector<Rect> ShownParts(const Texture& p_texture, const Rect& p_rect) {
    const int width = int(p_rect.width), height = int(p_rect.height);
    const int left = int(p_rect.x), bottom = int(p_rect.y);
    if (width <= 0 || height <= 0 || p_texture.Width() <= 0 || p_texture.Height() <= 0) return {};
    const std::vector<uint8_t>& pixels = p_texture.Pixels();
    const int bytes = Texture::BytesPerPixel(p_texture.Format());
    const int alpha = bytes - 1;  // the only channel of a one-channel texture
    if (pixels.empty()) return {{0, 0, p_rect.width, p_rect.height}};
    const auto seen = [&](int x, int y) {  // from the rect's bottom-left corner
        const int tx = Wrapped(left + x, p_texture.Width(), p_texture.Wrap());
        const int ty = Wrapped(bottom + y, p_texture.Height(), p_texture.Wrap());
        const size_t row = size_t(p_texture.Height() - 1 - ty);  // rows run from the top
        return pixels[(row * size_t(p_texture.Width()) + size_t(tx)) * size_t(bytes) + alpha] != 0;
    };
    // Texels not fully transparent, a texel beyond the rect round it; then spread by a texel
    // each way, which is as far as bilinear filtering reaches from a pixel's centre.
    const int paddedWidth = width + 2;
    std::vector<uint8_t> near(size_t(paddedWidth) * size_t(height + 2));
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x)
            near[size_t(y + 1) * size_t(paddedWidth) + size_t(x + 1)] = seen(x, y);
    std::vector<uint8_t> across(near.size());
    for (int y = 0; y < height + 2; ++y)
        for (int x = 1; x <= width; ++x) {
            const size_t at = size_t(y) * size_t(paddedWidth) + size_t(x);
            across[at] = near[at - 1] | near[at] | near[at + 1];
        }
    const auto shown = [&](int x, int y) {
        const size_t at = size_t(y + 1) * size_t(paddedWidth) + size_t(x + 1);
        return (across[at - size_t(paddedWidth)] | across[at] | across[at + size_t(paddedWidth)]) !=
               0;
    };

    // Each row's runs of shown pixels; a run the row below had too grows its rectangle upwards.
    std::vector<Rect> parts;
    std::map<std::pair<int, int>, int> open;  // runs of the row below: first, end -> their start
    for (int y = 0; y <= height; ++y) {
        std::map<std::pair<int, int>, int> next;
        for (int x = 0; y < height && x < width;) {
            if (!shown(x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < width && shown(x, y)) ++x;
            const auto below = open.find({first, x});
            next[{first, x}] = below == open.end() ? y : below->second;
            if (below != open.end()) open.erase(below);
        }
        for (const auto& [run, start] : open)
            parts.push_back(
                {float(run.first), float(start), float(run.second - run.first), float(y - start)});
        open = std::move(next);
    }
    return parts;
}

}  // namespace Engine

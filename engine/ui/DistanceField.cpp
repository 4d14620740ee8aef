#include "engine/ui/DistanceField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

constexpr float kFar = 1e20f;

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

/// Squared distance to the nearest zero of `f` (every `stride`-th value) along one line, into
/// the contiguous `d`: the lower envelope of parabolas rooted at each value.
void Transform1D(const float* f, float* d, int n, int stride, std::vector<int>& v,
                 std::vector<float>& z) {
    int k = 0;
    v[0] = 0;
    z[0] = -kFar;
    z[1] = kFar;
    for (int q = 1; q < n; ++q) {
        const float fq = f[q * stride] + float(q) * float(q);
        float s;
        while (true) {
            const int p = v[size_t(k)];
            s = (fq - (f[p * stride] + float(p) * float(p))) / float(2 * (q - p));
            if (s > z[size_t(k)] || k == 0) break;  // z[0] is below every s
            --k;
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const float dq = float(q - v[size_t(k)]);
        d[q] = dq * dq + f[v[size_t(k)] * stride];
    }
}

/// In place: 0 for feature pixels becomes each pixel's squared distance to the nearest one.
void Transform2D(std::vector<float>& grid, int width, int height) {
    const int longest = std::max(width, height);
    std::vector<int> v(static_cast<size_t>(longest));
    std::vector<float> z(size_t(longest) + 1);
    std::vector<float> line(static_cast<size_t>(longest));
    for (int x = 0; x < width; ++x) {
        Transform1D(grid.data() + x, line.data(), height, width, v, z);
        for (int y = 0; y < height; ++y) grid[size_t(y * width + x)] = line[size_t(y)];
    }
    for (int y = 0; y < height; ++y) {
        Transform1D(grid.data() + size_t(y * width), line.data(), width, 1, v, z);
        std::copy_n(line.data(), width, grid.data() + size_t(y * width));
    }
}

}  // namespace

GlyphBitmap DistanceField::FromCoverage(const GlyphBitmap& fine, int factor, int spread) {
    if (fine.width <= 0 || fine.height <= 0 || factor <= 0) return {};
    GlyphBitmap out;
    // The output covers the fine picture rounded out to whole output pixels, plus the spread.
    out.left = FloorDiv(fine.left, factor) - spread;
    out.top = -FloorDiv(-fine.top, factor) + spread;
    const int right = -FloorDiv(-(fine.left + fine.width), factor) + spread;
    const int bottom = FloorDiv(fine.top - fine.height, factor) - spread;
    out.width = right - out.left;
    out.height = out.top - bottom;

    // The fine grid under the output: column gx is fine column left * factor + gx of the pen,
    // row gy (from the top) fine row top * factor - 1 - gy above the baseline.
    const int gw = out.width * factor, gh = out.height * factor;
    const int columnOffset = out.left * factor - fine.left;
    const int rowOffset = fine.top - out.top * factor;
    std::vector<float> toInside(size_t(gw) * size_t(gh)), toOutside(toInside.size());
    for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
            const int bx = gx + columnOffset, by = gy + rowOffset;
            const bool inside = bx >= 0 && by >= 0 && bx < fine.width && by < fine.height &&
                                fine.pixels[size_t(by * fine.width + bx)] >= 128;
            toInside[size_t(gy * gw + gx)] = inside ? 0 : kFar;
            toOutside[size_t(gy * gw + gx)] = inside ? kFar : 0;
        }
    Transform2D(toInside, gw, gh);
    Transform2D(toOutside, gw, gh);

    // Between two neighbouring pixels of either kind the outline lies half a pixel from each.
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    const float toValue = 128.0f / (float(spread) * float(factor));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const size_t g = size_t((y * factor + j) * gw + x * factor + i);
                    sum += toOutside[g] == 0 ? std::sqrt(toInside[g]) - 0.5f
                                             : 0.5f - std::sqrt(toOutside[g]);
                }
            const float outside = sum / float(factor * factor);  // fine pixels, > 0 outside
            const float value = std::round(128.0f - outside * toValue);
            out.pixels[size_t(y * out.width + x)] = uint8_t(std::clamp(value, 0.0f, 255.0f));
        }
    return out;
}

}  // namespace Engine

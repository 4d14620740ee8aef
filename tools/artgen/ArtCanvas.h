#pragma once

#include <memory>
#include <vector>

namespace Engine {
class Texture;
}

namespace ArtGen {

struct ShapeLayer;

/// A grey picture with opacity, painted layer by layer ("over", premultiplied), then turned
/// into a white-and-grey RGBA texture for the game to tint.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    void Paint(const ShapeLayer& layer);

    /// Fully transparent pixels get white colour, so that filtering at the edge of a shape
    /// blends towards its own colour instead of darkening. With `offsets`, red and green are
    /// 0.5 plus half the unit direction from the centre (y up) and blue is 1 instead.
    std::shared_ptr<Engine::Texture> ToTexture(const std::string& name, bool offsets = false) const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_value;  // premultiplied grey
    std::vector<float> m_alpha;
};

}  // namespace ArtGen

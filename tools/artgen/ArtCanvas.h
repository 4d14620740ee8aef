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
    /// blends towards its own colour instead of darkening.
    std::shared_ptr<Engine::Texture> ToTexture(const std::string& name) const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_value;  // premultiplied grey
    std::vector<float> m_alpha;
};

}  // namespace ArtGen

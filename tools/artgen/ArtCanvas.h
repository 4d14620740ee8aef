#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Texture;
}

namespace ArtGen {

struct ShapeLayer;

/// What the pixels of a finished picture hold.
enum class ArtEncoding {
    /// White and grey, for the game to tint.
    Grey,
    /// Red and green are 0.5 plus half the unit direction from the centre (y up), blue is 1:
    /// for pictures drawn into a distortion buffer; the shapes give only the alpha.
    Offsets,
    /// The layers' own colours, for pictures shown as they are (the app's icon).
    Color,
};

/// A picture with opacity, painted layer by layer ("over", premultiplied), then turned into an
/// RGBA texture.
class ArtCanvas {
public:
    ArtCanvas(int width, int height);

    void Paint(const ShapeLayer& layer);

    /// Fully transparent pixels get white colour, so that filtering at the edge of a shape
    /// blends towards its own colour instead of darkening.
    std::shared_ptr<Engine::Texture> ToTexture(const std::string& name,
                                               ArtEncoding encoding = ArtEncoding::Grey) const;

private:
    int m_width;
    int m_height;
    std::vector<float> m_color;  // premultiplied red, green, blue of each pixel in turn
    std::vector<float> m_alpha;
};

}  // namespace ArtGen

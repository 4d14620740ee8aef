#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/ShapeLayer.h"

namespace Engine {
class Texture;
}

namespace ArtGen {

/// One picture to make: where it goes under the asset root, its size, and its layers, bottom
/// first, after those of the shared layer groups it uses.
struct PictureRecipe {
    std::string file;
    std::vector<int> size;
    std::vector<std::string> use;
    std::vector<ShapeLayer> layers;
    /// "grey" (white and grey shapes, tinted at run time), "offsets" (red and green hold the
    /// unit direction away from the centre around 0.5, for pictures drawn into a distortion
    /// buffer; the shapes give only the alpha) or "color" (the layers' own colours).
    std::string encoding = "grey";
    /// Every layer's lengths, its groups' included, are multiplied by this, so that one design
    /// in groups serves pictures of several sizes.
    float scale = 1;

    template <class V>
    void Fields(V& v) {
        v("file", file);
        v("size", size);
        v("use", use);
        v("layers", layers);
        v("encoding", encoding);
        v("scale", scale);
    }
};

/// The recipes file: named groups of layers that pictures share, and the pictures.
struct ArtRecipe {
    std::map<std::string, std::vector<ShapeLayer>> groups;
    std::vector<PictureRecipe> pictures;

    /// Reads and checks a recipes file; throws `std::runtime_error` naming the field.
    static ArtRecipe Read(const std::filesystem::path& path);

    /// Paints one picture.
    std::shared_ptr<Engine::Texture> Render(const PictureRecipe& picture) const;
};

}  // namespace ArtGen

#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"

namespace Engine {

class Material;

/// A `.material` file: a shader and its properties, named after the file. Every member may be
/// left out:
///
///     {"shader": "Sprite", "blend": "Additive",
///      "textures": {"_NoiseTex": "Sprites/Dot"}, "floats": {"_Power": 2},
///      "colors": {"_GlowColor": [0, 1, 0.5, 0.5]}, "keywords": ["GLOW_ON"]}
///
/// `shader` is a shader resource name; a name without a folder is looked for in "shaders/"
/// ("Sprite" is "shaders/Sprite.glsl"). Without a shader the device draws with its sprite
/// shader. Texture values are resource names of PNG files. Property names and keywords must be
/// GLSL identifiers, as they become uniform names and `#define`s.
class MaterialLoader {
public:
    /// Throws `AssetError` naming the file and the field.
    static std::shared_ptr<Material> Load(const AssetFile& file);
};

}  // namespace Engine

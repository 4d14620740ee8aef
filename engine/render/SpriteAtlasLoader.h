#pragma once

#include <memory>

#include "engine/assets/AssetFile.h"

namespace Engine {

class SpriteAtlas;

/// A `.atlas` file: the sprites to pack into one texture when it loads, by resource name of
/// their PNG files (each with its own settings file, if any); every sprite keeps the asset name
/// of its picture ("Skins/skin_03" becomes the atlas's "skin_03").
///
///     {"sprites": ["Skins/skin_01", "Skins/skin_02"], "padding": 2, "maxSize": 2048}
///
/// `padding` (transparent pixels around each sprite, 0..64, default 2) and `maxSize` (the
/// largest side of the texture, a power of two from 32 to 8192, default 2048) may be left out.
/// The pictures are read for the atlas only: they are not loaded as sprites of their own.
class SpriteAtlasLoader {
public:
    /// Throws `AssetError` naming the file and the field.
    static std::shared_ptr<SpriteAtlas> Load(const AssetFile& file);
};

}  // namespace Engine

#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetFile.h"
#include "engine/render/SpriteSettings.h"

namespace Engine {

class Sprite;
class Texture;

/// Sprites and textures from PNG files of the asset tree, with the settings of the JSON file
/// beside them (`SpriteSettings`). A sprite of a packed atlas is named by the atlas and the
/// sprite: "Skins/Skins/skin_03" is the sprite "skin_03" of the atlas file "Skins/Skins.atlas"
/// (a PNG of that very name, if there is one, wins). Errors are `AssetError`s.
class SpriteLoader {
public:
    /// The settings for the picture of resource `name`: defaults without a settings file.
    static SpriteSettings ReadSettings(std::string_view name);
    /// Decodes one PNG of the asset tree, as an RGBA8 texture named after the file.
    static std::shared_ptr<Texture> ReadImage(const AssetFile& file);

    /// A texture with its filter and wrap settings.
    static std::shared_ptr<Texture> LoadTexture(const AssetFile& file);
    /// The whole picture as a sprite named after the file; shares the texture of that name.
    static std::shared_ptr<Sprite> LoadSprite(const AssetFile& file);
    /// "Folder/Atlas/sprite": the sprite of that atlas; null if there is no such atlas or the
    /// atlas has no sprite of that name.
    static std::shared_ptr<Sprite> FromAtlas(std::string_view name);

    /// Throws `AssetError` (naming `label` and "border") when `border` does not fit a picture
    /// of that size.
    static void CheckBorder(Vector4 border, int width, int height, const std::string& label);
};

}  // namespace Engine

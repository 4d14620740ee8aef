/*
 * Builds textures and sprites from resource files, combining each PNG with the settings stored
 * beside it. LoadTexture decodes the picture and uses filter and wrap; LoadSprite gets the texture
 * through Resources and uses pivot, pixels per unit and border. FromAtlas takes the other route
 * and looks the sprite up in a loaded atlas.
 */
#include "engine/render/SpriteLoader.h"

#include <cmath>
#include <system_error>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderFileError.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace Engine {

SpriteSettings SpriteLoader::ReadSettings(std::string_view name) {
    Resources::CheckName(name);
    AssetFile file{std::string(name), Resources::Root() / (std::string(name) + ".sprite")};
    SpriteSettings settings;
    // With an error code the file test does not throw, so a settings file that is absent or cannot
    // be queried gives the defaults.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.path, error)) return settings;
    JsonAssetFile::Apply(file, JsonAssetFile::ReadObject(file), settings);
    // NaN compares false with 0, so only the isfinite test catches it.
    if (!std::isfinite(settings.pixelsPerUnit) || settings.pixelsPerUnit <= 0)
        throw AssetError(file.Label(), {}, "pixelsPerUnit", "must be a number above 0");
    return settings;
}

std::shared_ptr<Texture> SpriteLoader::ReadImage(const AssetFile& file) {
    try {
        return ImageFile::ReadPng(file.ReadText(), file.AssetName());
    } catch (const RenderFileError& error) {
        // Rethrown with the file's label, so that callers handle a single error type.
        throw AssetError(file.Label(), error.what());
    }
}

std::shared_ptr<Texture> SpriteLoader::LoadTexture(const AssetFile& file) {
    const SpriteSettings settings = ReadSettings(file.name);
    std::shared_ptr<Texture> texture = ReadImage(file);
    texture->SetFilter(settings.filter);
    texture->SetWrap(settings.wrap);
    return texture;
}

std::shared_ptr<Sprite> SpriteLoader::LoadSprite(const AssetFile& file) {
    const SpriteSettings settings = ReadSettings(file.name);
    std::shared_ptr<Texture> texture = Resources::Load<Texture>(file.name);
    if (!texture) throw AssetError(file.Label(), "cannot be opened");
    // The border can be checked only now that the picture's size is known. The label is the
    // settings file, where the bad value stands.
    CheckBorder(settings.border, texture->Width(), texture->Height(), file.name + ".sprite");
    Rect rect{0, 0, float(texture->Width()), float(texture->Height())};
    // The texture is moved away here, so its size has to be read before this call.
    auto sprite = std::make_shared<Sprite>(file.AssetName(), std::move(texture), rect,
                                           settings.pivot, settings.pixelsPerUnit);
    sprite->SetBorder(settings.border);
    return sprite;
}

std::shared_ptr<Sprite> SpriteLoader::FromAtlas(std::string_view name) {
    // The last slash splits the name, so folders stay in the atlas part. Without a slash no atlas
    // is loaded.
    const size_t slash = name.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    std::shared_ptr<SpriteAtlas> atlas = Resources::Load<SpriteAtlas>(name.substr(0, slash));
    return atlas ? atlas->Find(name.substr(slash + 1)) : nullptr;
}

void SpriteLoader::CheckBorder(Vector4 border, int width, int height, const std::string& label) {
    // Opposite edges share one side: on a picture 64 wide, left 40 and right 30 need 70 and are
    // refused. NaN fails these comparisons too.
    const bool fits = border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
                      border.x + border.z <= float(width) && border.y + border.w <= float(height);
    if (!fits)
        throw AssetError(label, {}, "border",
                         "must be 0 or more and fit the " + std::to_string(width) + " x " +
                             std::to_string(height) + " picture");
}

}  // namespace Engine

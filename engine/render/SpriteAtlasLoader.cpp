/*
 * Builds a sprite atlas from a JSON file that lists sprite names. The file's own values are
 * checked first, before any picture is read. Then each name is resolved to a picture and its
 * sprite settings, and the collected entries go to SpriteAtlas::Pack. Failures found here are
 * reported against the atlas file and the field that caused them, down to the position in the
 * list.
 */
#include "engine/render/SpriteAtlasLoader.h"

#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteLoader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// The initial values stand for fields that Apply leaves alone. Load passes both numbers on
// explicitly, so the defaults of SpriteAtlas::Pack play no part here.
struct AtlasFile {
    std::vector<std::string> sprites;
    int padding = 2;
    int maxSize = 2048;

    template <class V>
    void Fields(V& v) {
        v("sprites", sprites);
        v("padding", padding);
        v("maxSize", maxSize);
    }
};

// A power of two has a single bit set, and n - 1 clears it: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass the bit test, hence n > 0.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlasLoader::Load(const AssetFile& file) {
    AtlasFile atlas;
    JsonAssetFile::Apply(file, JsonAssetFile::ReadObject(file), atlas);
    if (atlas.sprites.empty()) throw AssetError(file.Label(), {}, "sprites", "lists no sprite");
    if (atlas.padding < 0 || atlas.padding > 64)
        throw AssetError(file.Label(), {}, "padding", "must be within 0..64");
    // Pack starts at 32 and doubles, so a power of two from 32 up is a size it reaches exactly.
    if (atlas.maxSize < 32 || atlas.maxSize > 8192 || !IsPowerOfTwo(atlas.maxSize))
        throw AssetError(file.Label(), {}, "maxSize", "must be a power of two within 32..8192");

    std::vector<SpriteAtlas::Entry> entries;
    std::set<std::string> names;
    for (size_t i = 0; i < atlas.sprites.size(); ++i) {
        const std::string field = JsonReader::Index("sprites", i);
        const std::string& name = atlas.sprites[i];
        try {
            // The name is checked before a path is built from it. The error is thrown again with
            // this file's label, so that it points at the list entry.
            Resources::CheckName(name);
        } catch (const AssetError& error) {
            throw AssetError(file.Label(), {}, field, error.Detail());
        }
        AssetFile picture{name, Resources::Root() / (name + ".png")};
        // With an error code the file test returns false instead of throwing, so a path that
        // cannot be examined gets the same message as a missing picture.
        std::error_code missing;
        if (!std::filesystem::is_regular_file(picture.path, missing))
            throw AssetError(file.Label(), {}, field, "there is no picture \"" + name + ".png\"");
        // Compared by asset name, which is what the sprite is called in the atlas: Find returns
        // the first match, so a second sprite of that name could not be reached by it.
        if (!names.insert(picture.AssetName()).second)
            throw AssetError(file.Label(), {}, field,
                             "a sprite named \"" + picture.AssetName() + "\" is already listed");
        const SpriteSettings settings = SpriteLoader::ReadSettings(name);
        std::shared_ptr<Texture> image = SpriteLoader::ReadImage(picture);
        // Has to wait for the image, since the border is checked against its width and height.
        SpriteLoader::CheckBorder(settings.border, image->Width(), image->Height(),
                                  name + ".sprite");
        entries.push_back({picture.AssetName(), std::move(image), settings.pivot,
                           settings.pixelsPerUnit, settings.border});
    }
    // Pack knows nothing of asset files, so its exception is turned into an error on the list as a
    // whole, for example when the pictures do not fit within maxSize.
    try {
        return SpriteAtlas::Pack(file.AssetName(), entries, atlas.padding, atlas.maxSize);
    } catch (const std::invalid_argument& error) {
        throw AssetError(file.Label(), {}, "sprites", error.what());
    }
}

}  // namespace Engine

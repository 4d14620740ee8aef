/*
 * Turns a `.font` asset into a `Font` or an `SdfFontAsset`. Both loaders pass through `Read`,
 * which parses the settings and rejects bad ones before any font is opened. The distance-field
 * loader requests its font from `Resources` under the same asset name, so family, weight and file
 * are resolved in `LoadFont` alone. Font and shader failures come out as `AssetError` with the
 * file's label and the field concerned.
 */
#include "engine/ui/FontLoader.h"

#include <string>
#include <system_error>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/assets/Resources.h"
#include "engine/render/Shader.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontError.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/SdfFontAsset.h"

namespace Engine {
namespace {

// The initial values stand wherever `JsonAssetFile::Apply` writes nothing.
struct FontFile {
    std::string family;
    /// OpenType weight of the installed family's face (400 regular, 700 bold).
    int weight = FontLocator::kRegular;
    /// The system package that installs the family, named when it is missing.
    std::string package;
    std::string file;
    int samplingSize = SdfFontAsset::kSamplingSize;
    int spread = SdfFontAsset::kSpread;
    std::string shader = "shaders/SdfText";

    // Pairs each JSON field name with its member for a visitor of any type; the errors thrown
    // below use the same names.
    template <class V>
    void Fields(V& v) {
        v("family", family);
        v("weight", weight);
        v("package", package);
        v("file", file);
        v("samplingSize", samplingSize);
        v("spread", spread);
        v("shader", shader);
    }
};

FontFile Read(const AssetFile& file) {
    FontFile font;
    JsonAssetFile::Apply(file, JsonAssetFile::ReadObject(file), font);
    // The two tests are equal only when both fields are filled or both are empty. A family alone
    // gives false against true and passes.
    if (font.family.empty() == font.file.empty())
        throw AssetError(file.Label(), {}, "family",
                         "give either a font family or a font file, not both or neither");
    if (font.weight < 1 || font.weight > 1000)
        throw AssetError(file.Label(), {}, "weight", "must be within 1..1000");
    if (font.samplingSize < 8 || font.samplingSize > 256)
        throw AssetError(file.Label(), {}, "samplingSize", "must be within 8..256");
    // Relies on `samplingSize` being checked already. The division drops the remainder: 64 allows
    // a spread up to 32, and 9 allows 4.
    if (font.spread < 1 || font.spread > font.samplingSize / 2)
        throw AssetError(file.Label(), {}, "spread", "must be within 1..samplingSize/2");
    return font;
}

std::filesystem::path FontFilePath(const AssetFile& file, const std::string& name) {
    try {
        // The name is checked before it is joined to the root, and a rejection is rethrown against
        // this asset's "file" field.
        Resources::CheckName(name);
    } catch (const AssetError& error) {
        throw AssetError(file.Label(), {}, "file", error.Detail());
    }
    std::error_code error;
    // The order matters when both files exist: "Fonts/Title" yields Title.ttf before Title.otf.
    // The `error_code` overload makes a path that cannot be examined count as absent instead of
    // throwing.
    for (const char* extension : {".ttf", ".otf"}) {
        std::filesystem::path path = Resources::Root() / (name + extension);
        if (std::filesystem::is_regular_file(path, error)) return path;
    }
    throw AssetError(file.Label(), {}, "file", "there is no font file \"" + name + ".ttf\"");
}

}  // namespace

std::shared_ptr<Font> FontLoader::LoadFont(const AssetFile& file) {
    const FontFile settings = Read(file);
    try {
        if (!settings.file.empty()) return Font::Load(FontFilePath(file, settings.file));
        return Font::Load(FontLocator::Find(settings.family, settings.weight, settings.package));
    } catch (const FontError& error) {
        // `Read` let exactly one of the two through, so an empty `file` means the family was at
        // fault.
        throw AssetError(file.Label(), {}, settings.file.empty() ? "family" : "file", error.what());
    }
}

std::shared_ptr<SdfFontAsset> FontLoader::LoadSdfFont(const AssetFile& file) {
    const FontFile settings = Read(file);
    std::shared_ptr<Font> font = Resources::Load<Font>(file.name);
    std::shared_ptr<Shader> shader;
    try {
        shader = Resources::Load<Shader>(settings.shader);
    } catch (const std::exception& error) {
        throw AssetError(file.Label(), {}, "shader", error.what());
    }
    // A null result is refused just like an exception, so an asset made here has a shader, unlike
    // the default one in `FontCache`, which may go without.
    if (!shader)
        throw AssetError(file.Label(), {}, "shader",
                         "there is no shader \"" + settings.shader + "\"");
    auto asset = std::make_shared<SdfFontAsset>(std::move(font), std::move(shader),
                                                settings.samplingSize, settings.spread);
    asset->SetName(file.AssetName());
    return asset;
}

}  // namespace Engine

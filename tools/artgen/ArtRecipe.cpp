/*
 * Loads the recipes file, checks it, and paints single pictures from it. Read parses the JSON,
 * fills the shared groups first and then the pictures, and refuses the file at the first value out
 * of bounds. Render relies on those checks: it indexes the size and looks up groups without
 * testing them again. A recipe built in code instead of by Read must keep the same rules.
 */
#include "tools/artgen/ArtRecipe.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "tools/artgen/ArtCanvas.h"

namespace ArtGen {
namespace {

using Json = nlohmann::json;

// The lower bounds protect the arithmetic in ShapeLayer, which divides by count, period and
// radius. The upper bound on count limits the work for each pixel, as petals loop over it. `path`
// is the place in the JSON, used to name the field in the error.
void CheckLayers(const std::vector<ShapeLayer>& layers, const std::string& path) {
    for (size_t i = 0; i < layers.size(); ++i) {
        const ShapeLayer& layer = layers[i];
        const std::string at = Engine::JsonReader::Index(path, i);
        if (!layer.Known())
            throw Engine::JsonError(at + ".shape", "unknown shape \"" + layer.shape + "\"");
        if (layer.count < 1 || layer.count > 64)
            throw Engine::JsonError(at + ".count", "must be within 1..64");
        if (layer.period <= 0) throw Engine::JsonError(at + ".period", "must be above 0");
        if (layer.radius <= 0) throw Engine::JsonError(at + ".radius", "must be above 0");
        // Paint reads three entries from a colour that isn't empty, so the length must be exactly
        // 3. Writing the range as !(c >= 0 && c <= 1) refuses NaN as well.
        if (!layer.color.empty() &&
            (layer.color.size() != 3 || std::any_of(layer.color.begin(), layer.color.end(),
                                                    [](float c) { return !(c >= 0 && c <= 1); })))
            throw Engine::JsonError(at + ".color", "must be [red, green, blue] within 0..1");
    }
}

// Only pictures shown as they are hold colours; the game tints the others.
void CheckColors(const std::vector<ShapeLayer>& layers, const std::string& path) {
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].color.empty())
            throw Engine::JsonError(Engine::JsonReader::Index(path, i) + ".color",
                                    "needs a picture of the \"color\" encoding");
}

// Everything else counts as grey, since Read lets only the three known names through.
ArtEncoding EncodingOf(const PictureRecipe& picture) {
    if (picture.encoding == "offsets") return ArtEncoding::Offsets;
    if (picture.encoding == "color") return ArtEncoding::Color;
    return ArtEncoding::Grey;
}

}  // namespace

ArtRecipe ArtRecipe::Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(path.string() + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    ArtRecipe recipe;
    try {
        const Json document = Engine::Json::Parse(text.str());
        if (!document.is_object()) Engine::JsonReader::WrongKind(document, "an object", "");
        // A misspelt top-level name such as "picture" is reported instead of being silently
        // ignored.
        for (const auto& member : document.items())
            if (member.key() != "groups" && member.key() != "pictures")
                throw Engine::JsonError(member.key(), "unknown field");
        // Groups are optional, pictures are not. Groups must be loaded first because the pictures'
        // `use` lists are checked against them.
        if (auto groups = document.find("groups"); groups != document.end()) {
            if (!groups->is_object()) Engine::JsonReader::WrongKind(*groups, "an object", "groups");
            for (const auto& group : groups->items()) {
                const std::string at = "groups." + group.key();
                Engine::JsonReader::Read(group.value(), recipe.groups[group.key()], at,
                                         {.strict = true});
                CheckLayers(recipe.groups[group.key()], at);
            }
        }
        auto pictures = document.find("pictures");
        if (pictures == document.end()) throw Engine::JsonError("pictures", "is missing");
        Engine::JsonReader::Read(*pictures, recipe.pictures, "pictures", {.strict = true});
        for (size_t i = 0; i < recipe.pictures.size(); ++i) {
            const PictureRecipe& picture = recipe.pictures[i];
            const std::string at = Engine::JsonReader::Index("pictures", i);
            // Pictures are written under the asset root: no way out of it.
            Engine::Resources::CheckName(picture.file);
            // The length test comes first so that size() - 4 can't wrap below zero. It also
            // refuses a bare ".png" of 4 characters, while "a.png" with 5 passes.
            if (picture.file.size() < 5 || picture.file.substr(picture.file.size() - 4) != ".png")
                throw Engine::JsonError(at + ".file", "must name a .png file");
            // The count of entries is tested before size[0] and size[1] are read; the order of the
            // conditions matters.
            if (picture.size.size() != 2 || picture.size[0] < 1 || picture.size[1] < 1 ||
                picture.size[0] > 4096 || picture.size[1] > 4096)
                throw Engine::JsonError(at + ".size", "must be [width, height] within 1..4096");
            // Render looks groups up with at(), which would throw on an unknown name without
            // saying which field holds it.
            for (size_t u = 0; u < picture.use.size(); ++u)
                if (!recipe.groups.contains(picture.use[u]))
                    throw Engine::JsonError(Engine::JsonReader::Index(at + ".use", u),
                                            "no group \"" + picture.use[u] + "\"");
            CheckLayers(picture.layers, at + ".layers");
            if (picture.encoding != "grey" && picture.encoding != "offsets" &&
                picture.encoding != "color")
                throw Engine::JsonError(at + ".encoding",
                                        "must be \"grey\", \"offsets\" or \"color\"");
            // Written as a negation so that NaN fails too.
            if (!(picture.scale > 0 && picture.scale <= 64))
                throw Engine::JsonError(at + ".scale", "must be above 0 and at most 64");
            // Groups are checked here, for each picture that uses them, and not while they load: a
            // group with colours is valid as long as only "color" pictures use it. The at() call
            // can't fail, as the names were checked above.
            if (picture.encoding != "color") {
                CheckColors(picture.layers, at + ".layers");
                for (size_t u = 0; u < picture.use.size(); ++u)
                    CheckColors(recipe.groups.at(picture.use[u]), "groups." + picture.use[u]);
            }
        }
    } catch (const Engine::JsonError& error) {
        // A JsonError carries its field, which goes into the message. Other exceptions, handled
        // below, get only the file name in front. Both leave as std::runtime_error, so callers
        // need to catch just one type.
        throw std::runtime_error(path.string() + ": field '" + error.Field() +
                                 "': " + error.Detail());
    } catch (const std::exception& error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
    return recipe;
}

// Group layers go down first, in the order of `use`, and the picture's own layers on top. Scale
// changes the layers but not the canvas: at scale 0.5 a disc of radius 32 is painted with radius
// 16, while the picture keeps its `size`.
std::shared_ptr<Engine::Texture> ArtRecipe::Render(const PictureRecipe& picture) const {
    ArtCanvas canvas(picture.size[0], picture.size[1]);
    for (const std::string& group : picture.use)
        for (const ShapeLayer& layer : groups.at(group)) canvas.Paint(layer.Scaled(picture.scale));
    for (const ShapeLayer& layer : picture.layers) canvas.Paint(layer.Scaled(picture.scale));
    return canvas.ToTexture(picture.file, EncodingOf(picture));
}

}  // namespace ArtGen

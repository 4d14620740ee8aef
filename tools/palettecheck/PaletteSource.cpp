/*
 * Reads the inputs of the palette check from designer JSON: the palettes from a GameData file, and
 * two single colours from a scene file. The two colour readers share one search over the root
 * objects' components and differ only in the component type and field they ask for. Everything
 * runs inside `InFile`, which puts the file's path in front of any error raised here.
 */
#include "tools/palettecheck/PaletteSource.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "tools/palettecheck/DesignerFile.h"

namespace PaletteCheck {
namespace {

using Json = nlohmann::json;

// The colour field of the first component of that type among a scene file's root objects
// that sets it.
Engine::Color ReadRootColour(const std::filesystem::path& scene, const std::string& type,
                             const std::string& field) {
    return InFile(scene, [&](const Json& document) {
        const Json& objects = document.value("objects", Json::array());
        // Only root objects are visited, not their children. An `objects` value that is not an
        // array skips the loop and ends in the error below.
        for (size_t i = 0; objects.is_array() && i < objects.size(); ++i) {
            const Json& components = objects[i].value("components", Json::array());
            for (size_t c = 0; components.is_array() && c < components.size(); ++c) {
                const Json& component = components[c];
                if (component.value("type", "") != type) continue;
                const Json& fields = component.value("fields", Json::object());
                // A component of the right type that lacks the field does not end the search; a
                // later one may still supply it.
                if (auto color = fields.find(field); color != fields.end())
                    return Engine::JsonReader::ReadColor(
                        *color, fmt::format("objects[{}].components[{}].fields.{}", i, c, field));
            }
        }
        throw std::runtime_error(
            fmt::format("no {} with {} among the root objects", type, field));
    });
}

}  // namespace

std::vector<Tarvo::Level> ReadPalettes(const std::filesystem::path& gameData) {
    return InFile(gameData, [](const Json& document) {
        std::vector<Tarvo::Level> palettes;
        // A document that is not an object gets the end iterator too, so one test covers both that
        // and a missing key.
        const auto levels = document.is_object() ? document.find("m_level") : document.end();
        if (levels == document.end()) throw Engine::JsonError("m_level", "is missing");
        Engine::JsonReader::Read(*levels, palettes, "m_level", {.strict = true});
        // An empty list is refused because a check over no palettes would find no problems and
        // pass.
        if (palettes.empty()) throw Engine::JsonError("m_level", "holds no palette");
        return palettes;
    });
}

Engine::Color ReadBackground(const std::filesystem::path& scene) {
    return ReadRootColour(scene, "Camera", "m_backgroundColor");
}

Engine::Color ReadMarkerInk(const std::filesystem::path& scene) {
    return ReadRootColour(scene, "GameController", "m_levelNextInk");
}

}  // namespace PaletteCheck

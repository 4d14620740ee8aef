/*
 * Measures how well each text of a scene or prefab stands out from what lies behind it.
 * `MeasureTexts` first lets `FindTinted` collect the ids of the texts coloured at run time, then
 * `Walk` descends the object tree, carrying the backdrop built up so far and adding figures as it
 * meets texts. A plain text gives one figure, a tinted one a figure for each palette and ball.
 * Each figure is the lowest contrast over the four visions.
 */
#include "tools/palettecheck/TextContrast.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/assets/JsonReader.h"
#include "tools/palettecheck/ColourVision.h"
#include "tools/palettecheck/DesignerFile.h"

namespace PaletteCheck {
namespace {

using Json = nlohmann::json;

// A colour drawn over another by its alpha, in display values as the screen blends them.
Engine::Color Over(Engine::Color top, Engine::Color below) {
    // The layer below counts as opaque, and so does the result: black at alpha 0.5 over white
    // gives an opaque 0.5 grey.
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1};
}

double LowestContrast(Engine::Color text, Engine::Color backdrop) {
    // 21 is the highest ratio there can be, white against black, so the first vision measured can
    // only keep or lower it.
    double lowest = 21;
    for (Vision vision : kVisions)
        lowest = std::min(lowest, ContrastRatio(RelativeLuminance(Over(text, backdrop), vision),
                                                RelativeLuminance(backdrop, vision)));
    return lowest;
}

// The colour field of a component of that type on the object, if it has one.
std::optional<Engine::Color> ColourOf(const Json& object, std::initializer_list<const char*> types,
                                      const std::string& path) {
    const Json& components = object.value("components", Json::array());
    for (size_t c = 0; components.is_array() && c < components.size(); ++c) {
        const std::string type = components[c].value("type", "");
        if (std::find(types.begin(), types.end(), type) == types.end()) continue;
        const Json& fields = components[c].value("fields", Json::object());
        const auto colour = fields.find("m_color");
        // A component without the field is still drawn, in white. An empty result is kept for
        // objects that have no such component.
        if (colour == fields.end()) return Engine::Color::White();
        return Engine::JsonReader::ReadColor(*colour,
                                             fmt::format("{}.components[{}].m_color", path, c));
    }
    return std::nullopt;
}

// The level controller's tinted texts, by object id.
struct Tinted {
    // An id left empty matches no text, so a file without a level controller has all its texts
    // measured in their own colours.
    std::optional<int64_t> current, next, marker;
    Engine::Color ink;
};

void FindTinted(const Json& objects, Tinted& tinted) {
    for (const Json& object : objects) {
        for (const Json& component : object.value("components", Json::array())) {
            if (component.value("type", "") != "GameController") continue;
            const Json& fields = component.value("fields", Json::object());
            const auto id = [&](const char* name) -> std::optional<int64_t> {
                const auto found = fields.find(name);
                // A reference that is null or otherwise not an integer counts as not set.
                if (found == fields.end() || !found->is_number_integer()) return std::nullopt;
                return found->get<int64_t>();
            };
            tinted.current = id("m_levelCurrent");
            tinted.next = id("m_levelNext");
            tinted.marker = id("m_levelProgressionCircleNext");
            if (const auto ink = fields.find("m_levelNextInk"); ink != fields.end())
                tinted.ink = Engine::JsonReader::ReadColor(*ink, "GameController.m_levelNextInk");
            return;
        }
        FindTinted(object.value("children", Json::array()), tinted);
    }
}

struct Walk {
    std::string file;
    const std::vector<Tarvo::Level>& palettes;
    Tinted tinted;
    std::vector<TextFigures> figures;

    void Text(const std::string& where, Engine::Color colour, Engine::Color backdrop) {
        // Blended at alpha 0 the text would equal its backdrop and score a contrast of 1, whatever
        // its colour.
        if (colour.a == 0) colour.a = 1;
        figures.push_back({file + ": " + where, LowestContrast(colour, backdrop)});
    }

    // Visits an object before its children. `parent` builds the readable path for the report, such
    // as /Canvas/Title, while `jsonPath` locates the field in error messages.
    void Object(const Json& object, const std::string& parent, Engine::Color backdrop,
                const std::string& jsonPath) {
        const std::string path = parent + "/" + object.value("name", "?");
        // The image goes in before the text is measured, so a text on the same object is seen over
        // it. `backdrop` is this call's own copy: the blend reaches the children below but not the
        // object's siblings.
        if (auto image = ColourOf(object, {"Image"}, jsonPath); image && image->a > 0)
            backdrop = Over(*image, backdrop);
        if (auto text = ColourOf(object, {"Text", "SdfText"}, jsonPath)) {
            const std::optional<int64_t> id =
                object.contains("id") && object["id"].is_number_integer()
                    ? std::optional(object["id"].get<int64_t>())
                    : std::nullopt;
            // For these texts the colour stored in the file is ignored, and the palette's ball
            // colours take its place.
            if (id && (id == tinted.current || id == tinted.next)) {
                for (size_t p = 0; p < palettes.size(); ++p) {
                    for (int ball = 0; ball < 2; ++ball) {
                        const Engine::Color colour = palettes[p].ColorOf(ball);
                        const std::string where =
                            fmt::format("{} (palette {}, ball {})", path, p + 1, ball + 1);
                        Text(where, colour, backdrop);
                        // The marker's id only tells that there is a marker; its own object is not
                        // looked up. With 3 palettes the next level's text then gives 12 figures,
                        // 6 in the ball colours and 6 in ink on the marker, and without a marker
                        // just the first 6.
                        if (id == tinted.next && tinted.marker)
                            Text(where + " on its marker", tinted.ink, Over(colour, backdrop));
                    }
                }
            } else {
                Text(path, *text, backdrop);
            }
        }
        const Json& children = object.value("children", Json::array());
        for (size_t i = 0; children.is_array() && i < children.size(); ++i)
            Object(children[i], path, backdrop, fmt::format("{}.children[{}]", jsonPath, i));
    }
};

}  // namespace

std::vector<TextFigures> MeasureTexts(const std::filesystem::path& file, Engine::Color background,
                                      const std::vector<Tarvo::Level>& palettes) {
    return InFile(file, [&](const Json& document) {
        // A file without `objects` is taken as a single root object, wrapped in an array so that
        // the same walk serves both; its errors then name objects[0].
        const Json objects = document.contains("objects") ? document["objects"]
                                                          : Json::array({document});
        Walk walk{file.filename().string(), palettes, {}, {}};
        // This must finish before the walk, since a tinted text may stand earlier in the file than
        // the controller that names it.
        FindTinted(objects, walk.tinted);
        for (size_t i = 0; objects.is_array() && i < objects.size(); ++i)
            walk.Object(objects[i], "", background, fmt::format("objects[{}]", i));
        return walk.figures;
    });
}

}  // namespace PaletteCheck

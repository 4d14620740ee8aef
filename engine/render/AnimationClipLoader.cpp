/*
 * Reads a clip's JSON into plain structs, checks the entries and builds the clip from them. The
 * Fields templates tie each JSON key to a member, whose initial value stands when the key is left
 * out. The structs therefore cannot tell a missing key from a default, and the loader asks the raw
 * document where that matters. The first problem found throws, so a caller gets a complete clip or
 * none.
 */
#include "engine/render/AnimationClipLoader.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonAssetFile.h"
#include "engine/render/AnimationClip.h"

namespace Engine {
namespace {

struct CurveEntry {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    Curve keys;

    template <class V>
    void Fields(V& v) {
        v("path", path);
        v("property", property);
        v("keys", keys);
    }
};

struct EventEntry {
    float time = 0;
    std::string name;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("name", name);
    }
};

struct ClipFile {
    std::string name;
    AnimationWrap wrap = AnimationWrap::Once;
    std::vector<CurveEntry> curves;
    std::vector<EventEntry> events;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("wrap", wrap);
        v("curves", curves);
        v("events", events);
    }
};

}  // namespace

std::shared_ptr<AnimationClip> AnimationClipLoader::Load(const AssetFile& file) {
    const nlohmann::json document = JsonAssetFile::ReadObject(file);
    ClipFile clip;
    // Set before Apply, so the file's name holds unless the document gives a `name`.
    clip.name = file.AssetName();
    JsonAssetFile::Apply(file, document, clip);
    // One of the two is enough, so a clip may consist of events alone; an empty list counts as
    // present.
    if (!document.contains("curves") && !document.contains("events"))
        throw AssetError(file.Label(), {}, "curves", "is missing");

    auto result = std::make_shared<AnimationClip>(clip.name, clip.wrap);
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const std::string at = JsonReader::Index("curves", i);
        // A curve without a property would silently drive the x position.
        for (const char* required : {"property", "keys"})
            if (!document.at("curves").at(i).contains(required))
                throw AssetError(file.Label(), {}, JsonReader::Join(at, required), "is missing");
        CurveEntry& curve = clip.curves[i];
        // An empty `keys` list passes the presence check above, so it is caught here.
        if (curve.keys.Keys().empty())
            throw AssetError(file.Label(), {}, JsonReader::Join(at, "keys"), "has no key");
        // NaN < 0 is false, so the sign test alone would let NaN through; an infinite time could
        // make the clip endless.
        for (size_t k = 0; k < curve.keys.Keys().size(); ++k)
            if (!std::isfinite(curve.keys.Keys()[k].time) || curve.keys.Keys()[k].time < 0)
                throw AssetError(file.Label(), {}, JsonReader::Join(at, "keys"),
                                 "key times must be numbers of 0 seconds or more");
        // Moves the path and keys out of the entry, so every check on them has to come before.
        result->AddCurve(std::move(curve.path), curve.property, std::move(curve.keys));
    }
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const std::string at = JsonReader::Index("events", i);
        EventEntry& event = clip.events[i];
        // A left-out `time` keeps its default of 0 and passes.
        if (!std::isfinite(event.time) || event.time < 0)
            throw AssetError(file.Label(), {}, JsonReader::Join(at, "time"),
                             "must be a number of 0 seconds or more");
        // Catches a left-out name and an empty one alike, as both arrive here as an empty string.
        if (event.name.empty())
            throw AssetError(file.Label(), {}, JsonReader::Join(at, "name"), "is missing");
        result->AddEvent({event.time, std::move(event.name)});
    }
    return result;
}

}  // namespace Engine

#include "engine/assets/JsonRecord.h"

#include <vector>

#include "engine/assets/JsonError.h"

namespace Engine::Json {
namespace {

using Event = nlohmann::json::parse_event_t;

// Follows the parser's place as members and list items go by, so that an error the library
// reports without a position can name the member it stopped in.
class PlaceTracker {
public:
    bool operator()(int, Event event, nlohmann::json& parsed) {
        switch (event) {
            case Event::object_start: m_frames.push_back({false, {}, 0}); break;
            case Event::array_start: m_frames.push_back({true, {}, 0}); break;
            case Event::key: m_frames.back().key = parsed.get<std::string>(); break;
            case Event::object_end:
            case Event::array_end:
                m_frames.pop_back();
                ItemDone();
                break;
            case Event::value: ItemDone(); break;
        }
        return true;
    }

    std::string Path() const {
        std::string path;
        for (const Frame& frame : m_frames)
            path = frame.list ? JsonReader::Index(path, frame.index) : JsonReader::Join(path, frame.key);
        return path;
    }

private:
    struct Frame {
        bool list;
        std::string key;
        size_t index;
    };

    void ItemDone() {
        if (!m_frames.empty() && m_frames.back().list) ++m_frames.back().index;
    }

    std::vector<Frame> m_frames;
};

// The member where parsing `text` stops.
std::string PlaceOfError(std::string_view text) {
    PlaceTracker tracker;
    try {
        // Called only for a text that failed: this parse stops at the same place.
        const nlohmann::json partial =
            nlohmann::json::parse(text.begin(), text.end(), std::ref(tracker), true, true);
    } catch (const nlohmann::json::exception&) {
    }
    return tracker.Path();
}

}  // namespace

nlohmann::json Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::out_of_range&) {
        // The only such error of parsing is a number beyond the range of double.
        throw JsonError(PlaceOfError(text), "number is out of range");
    } catch (const nlohmann::json::exception& error) {
        throw JsonError({}, "malformed JSON: " + Problem(error));
    }
}

bool NestedWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

std::string Problem(const nlohmann::json::exception& error) {
    // The library's text starts with its own tag ("[json.exception.parse_error.101] ") and
    // quotes the input it last read: keep neither, so that no value of the file is repeated.
    std::string what = error.what();
    if (size_t tag = what.find("] "); what.starts_with("[json.exception.") && tag != std::string::npos)
        what.erase(0, tag + 2);
    if (size_t quote = what.find("; last read"); quote != std::string::npos) what.erase(quote);
    if (error.id == 406) return "number is out of range";
    return what;
}

}  // namespace Engine::Json

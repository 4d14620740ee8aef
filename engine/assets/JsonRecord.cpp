#include "engine/assets/JsonRecord.h"

#include "engine/assets/JsonError.h"

namespace Engine::Json {

nlohmann::json Parse(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's text starts with its own prefix; keep only the part about the input.
        std::string what = error.what();
        if (size_t colon = what.find("parse error"); colon != std::string::npos)
            what = what.substr(colon);
        throw JsonError({}, "malformed JSON: " + what);
    }
}

}  // namespace Engine::Json

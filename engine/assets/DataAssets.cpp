#include "engine/assets/DataAssets.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/assets/HierarchyReader.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {

class PrefabNames : public JsonReferenceResolver {
public:
    Object& Resolve(const nlohmann::json& value, const std::string& field) const override {
        if (!value.is_string()) JsonReader::WrongKind(value, "a prefab name", field);
        return HierarchyReader::ResolvePrefab(value, field);
    }
};

// What a file declares, read only as far as its top-level "type" member: `LoadAll` asks this
// of every JSON file in the tree, so the large ones of other kinds must not be parsed whole.
// A document that is not an object, or has no such member, is read to its end all the same,
// so that a damaged one is told apart.
class DeclaredType : public nlohmann::json_sax<nlohmann::json> {
public:
    bool damaged = false;
    bool object = false;
    std::optional<std::string> type;  // set once the member is read; empty if not a string

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t value, const string_t&) override {
        // Beyond the range of double: damaged, as the full parse would say.
        if (!std::isfinite(value)) return Damaged();
        return Value();
    }
    bool string(string_t& value) override { return Value(value); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        if (!Value()) return false;
        if (m_depth++ == 0) object = true;
        return true;
    }
    bool end_object() override {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override {
        if (!Value()) return false;
        ++m_depth;
        return true;
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool key(string_t& name) override {
        m_typeNext = m_depth == 1 && name == "type";
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return Damaged();
    }

private:
    // False stops the parse: the type has been read.
    bool Value(const std::string& text = {}) {
        if (!m_typeNext) return true;
        type = text;
        return false;
    }
    bool Damaged() {
        damaged = true;
        return false;
    }

    int m_depth = 0;
    bool m_typeNext = false;
};

// What each file declared, for the running engine: a listing reads every JSON file of the
// tree, and each type's listing and each load would read it again. Nothing when damaged.
struct DeclaredTypes {
    std::map<std::filesystem::path, std::optional<std::string>> byFile;
};

}  // namespace

nlohmann::json DataAssets::Parse(const AssetFile& file, const std::string& type) {
    nlohmann::json document = JsonAssetFile::ReadObject(file);
    auto declared = document.find("type");
    if (declared == document.end() || *declared != type)
        throw AssetError(file.Label(), {}, "type", "expected \"" + type + "\"");
    return document;
}

bool DataAssets::Declares(const AssetFile& file, const std::string& type) {
    auto& byFile = Runtime::Current().Extension<DeclaredTypes>().byFile;
    auto known = byFile.find(file.path);
    if (known == byFile.end()) {
        std::optional<std::string> found = std::string();
        try {
            const std::string text = file.ReadText();
            DeclaredType declared;
            nlohmann::json::sax_parse(text, &declared, nlohmann::json::input_format_t::json, true,
                                      true);
            if (declared.damaged)
                found.reset();
            else if (declared.object && declared.type)
                found = *declared.type;
        } catch (const AssetError&) {
            found.reset();
        }
        known = byFile.emplace(file.path, std::move(found)).first;
    }
    // A damaged file is taken, so that loading it reports the damage.
    return !known->second || *known->second == type;
}

const JsonReferenceResolver& DataAssets::PrefabReferences() {
    static const PrefabNames resolver;
    return resolver;
}

}  // namespace Engine

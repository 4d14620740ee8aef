#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"

/// The JSON form of plain records: any type with a `template <class V> void Fields(V& v)` list
/// whose fields are numbers, bools, strings, enums, colours, vectors, curves, gradients, lists
/// and nested records.
namespace Engine::Json {

/// Parses JSON text (comments allowed); throws `JsonError` for malformed text or a number
/// beyond the range of double (naming the member it stands in). Messages quote no input.
nlohmann::json Parse(std::string_view text);

/// Whether no array or object in `text` lies more than `limit` deep, counted outside strings.
/// For text from outside, before parsing it: the library's parser keeps any depth, but
/// writing or walking a parsed document recurses once a level. Stops counting past the limit,
/// so a long run of brackets costs one pass; says nothing of whether the text is JSON.
bool NestedWithin(std::string_view text, int limit);

/// What went wrong, in words that quote none of the input: for errors the library raises
/// while a reader walks a parsed document.
std::string Problem(const nlohmann::json::exception& error);

/// The record as a JSON object, members in declaration order; `indent` < 0 writes one line.
template <class T>
std::string Write(const T& record, int indent = -1) {
    return JsonWriter::Record(record).dump(indent);
}

/// Applies a JSON object onto `record`: members present replace their fields (lists whole),
/// absent fields keep their values, members the record does not declare are skipped. Throws
/// `JsonError` for malformed text or a value of the wrong kind, leaving `record` unchanged.
template <class T>
void Apply(std::string_view text, T& record) {
    nlohmann::json object = Parse(text);
    if (!object.is_object()) JsonReader::WrongKind(object, "an object", "");
    T copy = record;
    JsonReader::ApplyRecord(object, copy, "", {});
    record = std::move(copy);
}

}  // namespace Engine::Json

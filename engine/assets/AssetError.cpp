/*
 * Builds the one-line message of a load error from the parts of its place that are known.
 */
#include "engine/assets/AssetError.h"

namespace Engine {
namespace {

std::string Describe(const std::string& file, const std::string& objectPath,
                     const std::string& field, const std::string& detail) {
    // Empty parts are left out: "A.json", "Ring", no field and "bad" give "A.json: object 'Ring':
    // bad".
    std::string text = file.empty() ? "asset" : file;
    if (!objectPath.empty()) text += ": object '" + objectPath + "'";
    if (!field.empty()) text += ": field '" + field + "'";
    return text + ": " + detail;
}

}  // namespace

// The base class is initialized first, so `Describe` reads the strings before they are moved from.
AssetError::AssetError(std::string file, std::string objectPath, std::string field,
                       std::string detail)
    : std::runtime_error(Describe(file, objectPath, field, detail)),
      m_file(std::move(file)),
      m_objectPath(std::move(objectPath)),
      m_field(std::move(field)),
      m_detail(std::move(detail)) {}

}  // namespace Engine

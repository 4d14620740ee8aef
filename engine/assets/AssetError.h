#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A designer file (scene, prefab, data asset, text) that cannot be loaded. Carries where the
/// problem is, as far as it is known: the file, the object path inside it ("Ring/Ball1") and
/// the field ("m_patterns[2].m_type"), and what is wrong.
class AssetError : public std::runtime_error {
public:
    AssetError(std::string file, std::string objectPath, std::string field, std::string detail);
    /// A problem of the file as a whole.
    AssetError(std::string file, std::string detail) : AssetError(std::move(file), {}, {}, std::move(detail)) {}

    const std::string& File() const { return m_file; }
    const std::string& ObjectPath() const { return m_objectPath; }
    const std::string& Field() const { return m_field; }
    const std::string& Detail() const { return m_detail; }

private:
    std::string m_file;
    std::string m_objectPath;
    std::string m_field;
    std::string m_detail;
};

}  // namespace Engine

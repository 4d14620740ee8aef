#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

/// Base of everything `Resources` hands out: text, data assets, and the asset types other
/// engine areas register (sprites, shaders, clips, fonts). Loaded assets are shared
/// (`std::shared_ptr`) and owned by the running engine's asset cache while it lives.
class Asset : public Object {
public:
    explicit Asset(std::string name = {}) : m_name(std::move(name)) {}

    /// The asset name: the file name without folder or extension ("English").
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// Resource name the asset was loaded by: the path under the asset root without extension
    /// ("Localization/English"); empty for assets made in code.
    const std::string& ResourcePath() const { return m_resourcePath; }
    void SetResourcePath(std::string path) { m_resourcePath = std::move(path); }

private:
    std::string m_name;
    std::string m_resourcePath;
};

}  // namespace Engine

#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

/// The whole text of a text file of the asset tree (.txt, .xml, .json, .csv), as stored.
class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), m_text(std::move(text)) {}

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace Engine

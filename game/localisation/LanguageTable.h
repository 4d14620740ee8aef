#pragma once

#include <map>
#include <string>

namespace Tarvo {

/// Texts by key; keys compare byte by byte, so letter case matters.
using LanguageTable = std::map<std::string, std::string, std::less<>>;

}  // namespace Tarvo

#pragma once

#include <stdexcept>
#include <string>

namespace Tarvo {

/// A language file that breaks the format: the message names the file and, where it can, the
/// line.
class LanguageFileError : public std::runtime_error {
public:
    explicit LanguageFileError(const std::string& p_message) : std::runtime_error(p_message) {}
};

}  // namespace Tarvo

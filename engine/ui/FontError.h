#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A font that cannot be found or read: no installed family matches, or the file is missing or
/// not a font FreeType understands. The text names the family or file.
class FontError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine

#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A render asset file (image, shader, atlas, material) that is missing or damaged. The text
/// names the file and what is wrong with it.
class RenderFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine

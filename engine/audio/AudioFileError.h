#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A sound file that cannot be read or written: damaged, of an unsupported kind, too long, or
/// a WAV file that cannot be created. The text says what is wrong.
class AudioFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine

#pragma once

#include <stdexcept>
#include <string>

namespace Tarvo {

/// A save file that holds no readable profile: damaged Base64 or cipher text, another key's
/// file, or deciphered text that is not a profile record. The message names the file and the
/// cause, never the profile text.
class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Tarvo

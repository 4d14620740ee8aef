#pragma once

#include <string>

namespace Tarvo {

/// A folder of its own under the system's temporary folder, removed with what it holds when
/// this goes: where a replay's profiles are saved, so that playing one never touches the
/// player's. Throws `std::system_error` when it cannot be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace Tarvo

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvo {

/// The file operations of the save file, made safe against a crash or a full disk in the middle
/// of a save: a write goes to a temporary file beside the target, is flushed to the disk and
/// then renamed over the target, so the old content stays whole until the new one is complete.
class ProfileFile {
public:
    ProfileFile() = delete;

    /// The whole file, or none if there is no file. Throws `std::filesystem::filesystem_error`
    /// when it exists but cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);
    /// Replaces the file's content by `p_text` atomically, creating the folder if needed.
    /// Throws `std::filesystem::filesystem_error`; the old file is then left as it was.
    static void Write(const std::filesystem::path& p_path, std::string_view p_text);
    /// Renames the file to the same name with ".bad" added, replacing an earlier one, and
    /// returns the new path.
    static std::filesystem::path KeepAside(const std::filesystem::path& p_path);
};

}  // namespace Tarvo

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Whole-file reading and crash-safe replacement of the small files a game keeps (its profile,
/// its preferences). A write goes to a temporary file in the target's folder, is written whole
/// and flushed to the disk, and only then renamed over the target, so a process killed at any
/// moment, a full disk or a file-size limit leaves either the old or the new content in place,
/// never a mix and never nothing.
class AtomicFile {
public:
    AtomicFile() = delete;

    /// The whole content, or none when there is no file (nor folder). Throws
    /// `std::filesystem::filesystem_error` when something is there but is not a regular file
    /// (a folder, a FIFO, a device), holds more than `p_maxBytes`, or cannot be read. Never
    /// blocks on a FIFO and never reads more than `p_maxBytes` + 1 bytes.
    static std::optional<std::string> Read(const std::filesystem::path& p_path, size_t p_maxBytes);

    /// Replaces the content by `p_text`, creating missing folders; the file is readable by its
    /// owner only. Throws `std::filesystem::filesystem_error`; the old file is then exactly as
    /// it was and no temporary file is left.
    static void Write(const std::filesystem::path& p_path, std::string_view p_text);

    /// Removes the temporary files that processes killed during `Write` left beside `p_path`;
    /// returns how many went. For start-up, before anything writes the file.
    static int RemoveStale(const std::filesystem::path& p_path);
};

}  // namespace Engine

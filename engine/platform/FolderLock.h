#pragma once

#include <filesystem>
#include <stdexcept>

namespace Engine {

/// The data folder is another running copy's: it holds the folder's lock.
class FolderLockedError : public std::runtime_error {
public:
    explicit FolderLockedError(const std::filesystem::path& p_folder);
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

/// One process's hold on a folder, so that two copies of a program never write over each
/// other's files there: an advisory lock on a file in it, which the kernel releases when the
/// process ends in any way, so a crash never leaves the folder locked. Released when this goes.
class FolderLock {
public:
    /// Name of the lock's file in the folder.
    static constexpr const char* kFileName = "instance.lock";

    /// Takes the folder's lock, making the folder when it is missing. Throws
    /// `FolderLockedError` when another process holds it, `std::filesystem::filesystem_error`
    /// when the folder or its lock file cannot be made or opened.
    explicit FolderLock(const std::filesystem::path& p_folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor = -1;
};

}  // namespace Engine

#pragma once

#include <filesystem>
#include <string_view>

/// A fresh, empty folder under $TMPDIR (else /tmp), unique to this process, removed with
/// everything in it when the object goes.
class FuzzFolder {
public:
    explicit FuzzFolder(std::string_view prefix);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return m_path / name;
    }
    /// Removes everything inside, keeping the folder.
    void Empty() const;

private:
    std::filesystem::path m_path;
};

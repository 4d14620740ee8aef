#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/UserData.h"

namespace Tarvo {

/// The save file as outside input: reading its bytes with a cap, turning them into a profile
/// the game can play, and moving a file that holds none out of the way. Writing goes through
/// `Engine::AtomicFile`.
class ProfileFile {
public:
    ProfileFile() = delete;

    /// A profile is a few hundred bytes; anything this large is not one.
    static constexpr size_t kMaxBytes = 1 << 20;

    /// Kept files, beyond which something else is wrong and the file stays where it is.
    static constexpr int kMaxKeptAside = 1000;

    struct Loaded {
        UserData profile;
        /// Members that held values the game cannot produce and were corrected.
        std::vector<std::string> corrected;
    };

    /// The whole file, or none if there is no file. Throws `std::filesystem::filesystem_error`
    /// when it is not a regular file, is larger than `kMaxBytes` or cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& p_path);

    /// The profile that the file's text holds: deciphered, its members applied onto `p_base`
    /// (missing ones keep `p_base`'s values) and every member brought within what the game can
    /// produce. Throws `CryptoSystem::Error` for text that is not the cipher's and
    /// `ProfileError` for deciphered text that is not a profile record; nothing else.
    static Loaded Parse(std::string_view p_stored, const UserData& p_base);

    /// Moves whatever is at `p_path` to the first free name of "user.dat.bad", "user.dat.bad.2",
    /// "user.dat.bad.3"... (up to kMaxKeptAside), so no earlier kept file is replaced, and returns
    /// the new path.
    /// Throws `std::filesystem::filesystem_error`; the file is then where it was.
    static std::filesystem::path KeepAside(const std::filesystem::path& p_path);
};

}  // namespace Tarvo

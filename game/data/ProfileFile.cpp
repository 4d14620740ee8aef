#include "game/data/ProfileFile.h"

#include <exception>
#include <system_error>
#include <utility>

#include "engine/assets/JsonError.h"
#include "engine/assets/JsonRecord.h"
#include "engine/platform/AtomicFile.h"
#include "game/data/CryptoSystem.h"
#include "game/data/ProfileError.h"

namespace Tarvo {
namespace {

namespace fs = std::filesystem;

fs::path AsideName(const fs::path& path, int number) {
    fs::path aside = path;
    aside += ".bad";
    // Appended in two steps: g++ 12 warns falsely (-Wrestrict) on "." + std::to_string(n).
    if (number > 1) {
        aside += ".";
        aside += std::to_string(number);
    }
    return aside;
}

}  // namespace

std::optional<std::string> ProfileFile::Read(const fs::path& p_path) {
    return Engine::AtomicFile::Read(p_path, kMaxBytes);
}

ProfileFile::Loaded ProfileFile::Parse(std::string_view p_stored, const UserData& p_base) {
    const std::string json = CryptoSystem::Decryption(p_stored);
    Loaded loaded{p_base, {}};
    try {
        Engine::Json::Apply(json, loaded.profile);
    } catch (const Engine::JsonError& e) {
        // The detail may quote the text; the field path is enough to find the fault.
        throw ProfileError("not a profile record" +
                           (e.Field().empty() ? std::string() : " at " + e.Field()));
    } catch (const std::exception&) {
        // Whatever else the JSON library throws (a number beyond double range) is the text's
        // fault too; its message quotes the text, so it is not passed on.
        throw ProfileError("not a profile record");
    }
    loaded.corrected = loaded.profile.KeepPlayable();
    return loaded;
}

fs::path ProfileFile::KeepAside(const fs::path& p_path) {
    for (int number = 1; number <= kMaxKeptAside; ++number) {
        const fs::path aside = AsideName(p_path, number);
        if (fs::symlink_status(aside).type() != fs::file_type::not_found) continue;
        fs::rename(p_path, aside);
        return aside;
    }
    throw fs::filesystem_error("no free name to keep the file aside", p_path,
                               std::make_error_code(std::errc::file_exists));
}

}  // namespace Tarvo

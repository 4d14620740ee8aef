#include "engine/platform/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Writes all of `text` to `path` and flushes it to the disk; false on any failure.
bool WriteDurably(const std::string& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The rename itself is only durable once the folder's entry is on disk.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::map<std::string, int, std::less<>> ReadFile(const std::string& path) {
    std::map<std::string, int, std::less<>> values;
    std::error_code error;
    if (!fs::exists(path, error)) return values;  // first run
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    bool valid = in.good() || in.eof();
    valid = valid && document.is_object();
    if (valid)
        for (const auto& [key, value] : document.items()) {
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN ||
                value.get<int64_t>() > INT32_MAX) {
                valid = false;
                break;
            }
            values[key] = value.get<int>();
        }
    if (!valid) {
        Log::Warning("Prefs: " + path + " is damaged; starting from defaults");
        values.clear();
    }
    return values;
}

}  // namespace

Prefs::Store::Store() : values(ReadFile(FilePath())) {}

bool Prefs::Store::Save() const {
    const fs::path file = FilePath();
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    // Beside the file, so the rename stays inside one file system.
    const std::string temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
    const std::string text =
        document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteDurably(temporary, text) || ::rename(temporary.c_str(), file.c_str()) != 0) {
        Log::Warning("Prefs: cannot write " + file.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(file.parent_path());
    return true;
}

Prefs::Store& Prefs::Current() {
    return Runtime::Current().Extension<Store>();
}

std::string Prefs::FilePath() {
    return Application::PersistentDataPath() + "/prefs.json";
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const Store& store = Current();
    auto found = store.values.find(key);
    return found == store.values.end() ? defaultValue : found->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    Store& store = Current();
    auto [it, added] = store.values.try_emplace(std::string(key), value);
    if (!added && it->second == value) return;
    it->second = value;
    store.Save();
}

bool Prefs::HasKey(std::string_view key) {
    return Current().values.contains(key);
}

void Prefs::DeleteKey(std::string_view key) {
    Store& store = Current();
    auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.Save();
}

}  // namespace Engine

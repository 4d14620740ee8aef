#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "LaunchOptions.h"
#include "game/simulation/Replay.h"

namespace Engine {
class HeadlessBackend;
class SdlBackend;
}  // namespace Engine

/// A folder of its own under the system's temporary folder, removed with what it holds when
/// this goes. Throws `std::system_error` when it cannot be made.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

/// What a replay of this run records it started from, as the game stands now: the build, its
/// designer data, `seed`, the first frame's time, the screen and the profile.
Tarvo::Replay::Start StartOfReplay(uint64_t seed, float frameSeconds, int heldLevel);

/// The replay `--replay` names, read before the engine starts, with the options it fixes set
/// from it: the seed and the frame time. None without `--replay`; throws `Tarvo::ReplayError`
/// when the file is not a replay this build can play.
std::optional<Tarvo::Replay> ReadReplay(LaunchOptions& options);

/// Headless, once the runtime is made: the screen the replay was recorded on.
void UseReplayScreen(const Tarvo::Replay& replay);

/// Once the game has loaded: refuses (false, logged) a replay recorded with other designer data,
/// and puts the profile it started from in place of the one loaded.
bool PrepareReplay(const Tarvo::Replay& replay);

/// Plays `replay` back, headless or in the window, at its recorded frame times: 0 once every
/// attempt checked ended as recorded, 1 at the first difference, 128 + the signal in
/// `interrupted` when one stopped it. In a window the touches are scaled to its screen, exactly
/// when the scale is a power of two.
int RunReplay(Engine::HeadlessBackend& backend, const Tarvo::Replay& replay,
              const LaunchOptions& options, const std::atomic<int>& interrupted);
int RunReplay(Engine::SdlBackend& backend, const Tarvo::Replay& replay,
              const LaunchOptions& options, const std::atomic<int>& interrupted);

#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Tarvo {

class GameData;
class SkinSetting;
class UserData;

/// The application's root component, placed in the first scene. The first one to wake starts
/// the outside services, keeps itself across scene loads and loads the player profile; later
/// copies (the first scene loaded again) destroy themselves. It is then the access point to the
/// profile (`User`) and the designer data (`Data`), and owns the profile's save points.
///
/// "Process-wide" state here lives as long as the running engine: one per process in the game,
/// a fresh one per test. Main thread only.
class Game : public Engine::Component {
public:
    /// The install-attribution service's API key: 32 upper-case letters and digits. Set in the
    /// start scene; never logged.
    std::string m_attributionKey;

    template <class V>
    void Fields(V& v) {
        v("m_attributionKey", m_attributionKey);
    }

    /// The current profile; null until the root component has woken. Not owned by the caller.
    static UserData* User();
    /// The designer data asset "GameData", loaded on first use by the live root component; null
    /// when no root component is alive or there is no such asset.
    static std::shared_ptr<GameData> Data();

    /// Applies the save file onto the current profile, each member brought within what the
    /// game can produce (one warning names the corrected members). No file, or an empty one,
    /// changes nothing. A file that cannot be read as a profile for any reason (not a regular
    /// file, too large, damaged, not a profile record) is moved aside to a "user.dat.bad" name
    /// of its own, so the next save cannot destroy it, logged, and the error is rethrown; the
    /// profile is then as it was. When it cannot be moved aside, no later save replaces it.
    /// Without a key nothing is moved: the file is not at fault.
    static void LoadUser();
    /// Writes the current profile to the save file (atomically) and offers the same text to
    /// the key store under "save". Errors of the cipher or the file reach the caller, and are
    /// counted in `FailedSaves`.
    static void SaveUser();
    /// Saves that failed since the engine started.
    static int FailedSaves();
    /// The latest save failed, or the save file cannot be written without losing an unreadable
    /// one: the player's progress is not being kept.
    static bool SavingFails();
    /// Makes a default profile current and saves it.
    static void ResetUser();
    /// Gives the player a skin and saves; nothing at all when it is owned already or no root
    /// component is alive.
    static void AddSkin(int p_skinId);
    /// The same for the skin a setting describes; nothing when the setting is null.
    static void AddSkin(const std::shared_ptr<const SkinSetting>& p_setting);
    static bool HasSkin(int p_skinId);

    /// Start the next level without the player's touch: set when the end-of-level screen
    /// closes, read and cleared when the game scene wakes.
    static bool AutoStart();
    static void SetAutoStart(bool p_autoStart);

    void Awake() override;

private:
    void OnApplicationPause(bool p_paused);

    std::shared_ptr<GameData> _data;
};

}  // namespace Tarvo

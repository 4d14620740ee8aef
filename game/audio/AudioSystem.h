#pragma once

#include <string_view>

namespace Tarvo {

/// The process-wide sound-effect player and vibration switch. Sound and vibration leave the
/// game's state unchanged; until the sound catalogue is played, these calls do nothing.
class AudioSystem {
public:
    /// Plays one clip of the sound key once.
    static void PlaySFX(std::string_view p_key);
    /// A short vibration; `p_heavy` for a ball lost, light for a break.
    static void Vibrate(bool p_heavy);
};

}  // namespace Tarvo

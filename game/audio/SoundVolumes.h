#pragma once

namespace Tarvo {

/// The player's music and sound-effect volumes, 0 to 100 %, kept in the preferences
/// ("musicVolume", "effectsVolume"; 100 when none, a kept value out of range brought within).
/// The profile's mute still silences both. The music follows a change at once; an effect
/// from its next play.
class SoundVolumes {
public:
    SoundVolumes() = delete;

    static int Music();
    static int Effects();
    static void SetMusic(int p_percent);
    static void SetEffects(int p_percent);

    /// The volumes as gains, 0 to 1.
    static float MusicGain() { return float(Music()) / 100.0f; }
    static float EffectsGain() { return float(Effects()) / 100.0f; }
};

}  // namespace Tarvo

#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/MuteType.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Tarvo {

/// The menu's switch for the sound effects (and the music with them) or for the vibration: a
/// button whose click is bound to `SwitchMute`, showing whether the setting is on. It reads the
/// setting once, before its first frame, and does not follow changes made elsewhere.
class Mute : public Engine::Component {
public:
    /// The button's picture. Not owned.
    Engine::Ref<Engine::Image> m_image;
    /// Shown while not muted, and while muted. Shared assets.
    std::shared_ptr<Engine::Sprite> m_on;
    std::shared_ptr<Engine::Sprite> m_off;
    /// Which setting the button switches.
    MuteType m_type = MuteType::SFX;

    template <class V>
    void Fields(V& v) {
        v("m_image", m_image);
        v("m_on", m_on);
        v("m_off", m_off);
        v("m_type", m_type);
    }

    template <class V>
    static void Messages(V& v) {
        v("SwitchMute", &Mute::SwitchMute);
    }

    /// Reads the profile's flag of `m_type` and shows it.
    void Start() override;
    /// The click: flips the setting through `AudioSystem`, shows it and saves the profile, so
    /// the choice outlives a run that ends before a level does. A failed save reaches the
    /// caller (the engine logs it; the canvas tells the player).
    void SwitchMute();
    /// Shows `m_off` while muted, `m_on` otherwise.
    void UpdateDisplay();

private:
    bool SwitchesVibration() const { return m_type != MuteType::SFX; }

    bool _mute = false;
};

}  // namespace Tarvo

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarvo {

/// The game scene's music player: one track chosen at random each time a game scene starts.
class AudioClipList : public Engine::Component {
public:
    /// The most recently created music player; null when none is alive.
    static AudioClipList* Instance() { return _instance.Get(); }

    void Awake() override { _instance = Engine::Ref<AudioClipList>(this); }

    /// Starts a randomly chosen track.
    void UpdateMusic();

private:
    static inline Engine::Ref<AudioClipList> _instance;
};

}  // namespace Tarvo

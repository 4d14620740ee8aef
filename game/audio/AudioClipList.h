#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Tarvo {

/// The scene's music player: one track chosen at random each time `UpdateMusic` runs (the
/// game controller calls it as a game scene starts), at the player's music volume. The music
/// is silent while sound effects are muted, from the next frame on, and a track starts silent
/// then. Each scene that plays music brings its own.
class AudioClipList : public Engine::Component {
public:
    /// The music tracks.
    std::vector<std::shared_ptr<Engine::AudioClip>> audioClipList;
    /// The source on this object, found when the component is created. Not owned.
    Engine::Ref<Engine::AudioSource> audioSource;

    template <class V>
    void Fields(V& v) {
        v("audioClipList", audioClipList);
    }

    /// The most recently created music player; null when none is alive.
    static AudioClipList* Instance() { return _instance.Get(); }

    /// Plays a randomly chosen track from its start; nothing without tracks or a source.
    void UpdateMusic();

    void Awake() override;
    void Update() override;

private:
    static void SetVolume(Engine::AudioSource& p_source);

    static inline Engine::Ref<AudioClipList> _instance;
};

}  // namespace Tarvo

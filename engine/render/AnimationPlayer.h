#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationEventBinding.h"

namespace Engine {

class AnimationClip;

/// Plays one clip at a time on its object's hierarchy. The pose is applied when playing
/// starts and after every frame's updates; a clip that plays once stops at its end, holding
/// its last pose. `Rewind` then `Play` replays from the start.
class AnimationPlayer : public Component {
public:
    template <class V>
    void Fields(V& v) {
        v("m_clip", m_clip);
        v("m_clips", m_clips);
        v("m_playAutomatically", m_playAutomatically);
        v("m_unscaledTime", m_unscaledTime);
        v("m_events", m_events);
    }

    /// The clip `Play()` plays.
    std::shared_ptr<AnimationClip> m_clip;
    /// Further clips that `Play(name)` can find; `m_clip` is always found.
    std::vector<std::shared_ptr<AnimationClip>> m_clips;
    /// Plays `m_clip` when the component is first enabled.
    bool m_playAutomatically = true;
    /// Plays on the unscaled frame time, so it goes on while the game's time stands still (a
    /// pause screen's).
    bool m_unscaledTime = false;
    /// Calls made when the playhead passes a clip event of their name, in list order, after
    /// the frame's pose is applied (an event at time 0 in the first frame of playing).
    std::vector<AnimationEventBinding> m_events;

    /// Plays the default clip; does nothing without one. Playing on from the current time if it
    /// already plays, from the start otherwise.
    bool Play();
    /// Plays the clip of that name; false (and a warning) when there is none.
    bool Play(std::string_view clipName);
    /// Back to time 0; the pose of time 0 is applied at once if a clip is current.
    void Rewind();
    /// Stops, keeping the pose, and rewinds.
    void Stop();

    bool IsPlaying() const { return m_playing; }
    const AnimationClip* CurrentClip() const { return m_current.get(); }
    /// Seconds since the current clip started, before wrapping.
    float Time() const { return m_time; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Begin(const std::shared_ptr<AnimationClip>& clip);
    void Apply();
    /// Restarts the time from 0; the events of time 0 are due again.
    void ResetTime();
    void FireEvents();

    std::shared_ptr<AnimationClip> m_current;
    bool m_playing = false;
    bool m_autoPlayed = false;
    float m_time = 0;
    float m_eventsUpTo = -1;  // the events up to this time (before wrapping) have fired
    int64_t m_startFrame = -1;  // no time passes in the frame playing began
};

}  // namespace Engine

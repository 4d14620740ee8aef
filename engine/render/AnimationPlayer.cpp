/*
 * Moves a playhead through one clip. Begin picks the clip and notes the frame; each LateUpdate
 * then advances the time, applies the pose, fires the events in the stretch just covered and tests
 * for the end, in that order. m_time runs on without wrapping and m_eventsUpTo marks how far
 * events have fired, so the two are reset together.
 */
#include "engine/render/AnimationPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"

namespace Engine {

void AnimationPlayer::OnEnable() {
    // m_autoPlayed is set only when there was a clip to play, so a player enabled without one can
    // still start on a later enable.
    if (m_playAutomatically && !m_autoPlayed && m_clip) {
        m_autoPlayed = true;
        Play();
    }
}

bool AnimationPlayer::Play() { return m_clip && Begin(m_clip); }

bool AnimationPlayer::Play(std::string_view clipName) {
    if (m_clip && m_clip->Name() == clipName) return Begin(m_clip);
    for (const auto& clip : m_clips)
        if (clip && clip->Name() == clipName) return Begin(clip);
    Log::Warning("AnimationPlayer on '" + gameObject().Name() + "': no clip named '" +
                 std::string(clipName) + "'");
    return false;
}

bool AnimationPlayer::Begin(const std::shared_ptr<AnimationClip>& clip) {
    if (m_current != clip || !m_playing) {
        // The same clip needs no reset: if running it plays on, and if stopped, Stop has already
        // put its time back to 0.
        if (m_current != clip) ResetTime();
        m_current = clip;
    }
    m_playing = true;
    m_startFrame = Time::FrameCount();
    Apply();
    return true;
}

void AnimationPlayer::ResetTime() {
    m_time = 0;
    // Passes excludes its lower bound, so starting from 0 would miss the events at time 0; the
    // range (-1, 0] includes them.
    m_eventsUpTo = -1;
}

void AnimationPlayer::Rewind() {
    ResetTime();
    m_startFrame = Time::FrameCount();
    if (m_current) Apply();
}

void AnimationPlayer::Stop() {
    m_playing = false;
    ResetTime();
}

void AnimationPlayer::Apply() { m_current->Sample(gameObject(), m_current->WrapTime(m_time)); }

void AnimationPlayer::LateUpdate() {
    if (!m_playing || !m_current) return;
    if (m_startFrame != Time::FrameCount())
        m_time += m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    Apply();
    // A bound call may play another clip or stop this one; the end test is for this clip.
    const std::shared_ptr<AnimationClip> clip = m_current;
    FireEvents();
    if (m_current == clip && m_playing && clip->Wrap() == AnimationWrap::Once &&
        m_time >= clip->Length())
        Stop();
}

namespace {

// Whether a clip time `at` is met between the times `from` (excluded) and `to` (included),
// counted from the clip's start before wrapping.
bool Passes(const AnimationClip& clip, float at, float from, float to) {
    const float length = clip.Length();
    auto repeats = [&](float first, float period) {
        // The first occurrence after `from`, of first, first + period, first + 2 period, ...
        float k = from < first ? 0 : std::floor((from - first) / period) + 1;
        return first + k * period <= to;
    };
    if (length <= 0) return from < at && at <= to;
    switch (clip.Wrap()) {
        // For an event at 0.5 in a 2-second loop, going from 2.4 to 2.6: k = floor(1.9 / 2) + 1 =
        // 1, so the next occurrence is 2.5, which is passed.
        case AnimationWrap::Loop: return repeats(at, length);
        case AnimationWrap::PingPong:
            // The way back meets the event at 2 * length - at: with length 2 and an event at 0.5,
            // that is 3.5 of every 4 seconds. An event at the very end is the turning point, met
            // once per round.
            return repeats(at, 2 * length) || (at < length && repeats(2 * length - at, 2 * length));
        default: return from < at && at <= to;
    }
}

}  // namespace

void AnimationPlayer::FireEvents() {
    const float from = m_eventsUpTo;
    // Moved on before any call is made, so a call that rewinds or stops the player keeps its
    // reset.
    m_eventsUpTo = m_time;
    if (m_events.empty()) return;
    // The clip and the bindings are held as copies, as a bound call may change m_current or
    // m_events while the loops run.
    const std::shared_ptr<AnimationClip> clip = m_current;
    const std::vector<AnimationEventBinding> bindings = m_events;
    for (const AnimationEvent& event : clip->Events()) {
        if (!Passes(*clip, event.time, from, m_time)) continue;
        for (const AnimationEventBinding& binding : bindings)
            if (binding.event == event.name) binding.Invoke();
    }
}

}  // namespace Engine

#include "engine/render/AnimationPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"

namespace Engine {

void AnimationPlayer::OnEnable() {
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
        if (m_current != clip) m_time = 0;
        m_current = clip;
    }
    m_playing = true;
    m_startFrame = Time::FrameCount();
    Apply();
    return true;
}

void AnimationPlayer::Rewind() {
    m_time = 0;
    m_startFrame = Time::FrameCount();
    if (m_current) Apply();
}

void AnimationPlayer::Stop() {
    m_playing = false;
    m_time = 0;
}

void AnimationPlayer::Apply() { m_current->Sample(gameObject(), m_current->WrapTime(m_time)); }

void AnimationPlayer::LateUpdate() {
    if (!m_playing || !m_current) return;
    if (m_startFrame != Time::FrameCount()) m_time += Time::DeltaTime();
    Apply();
    if (m_current->Wrap() == AnimationWrap::Once && m_time >= m_current->Length()) Stop();
}

}  // namespace Engine

/*
 * Runs a state machine per layer, each with a playhead that holds a state, a time in seconds and
 * the frame it was entered. OnEnable and Play place the playheads; LateUpdate advances them and
 * moves a finished state on to its `next`. Pose then samples the layers in order, so where two of
 * them animate the same property the later layer wins. The playheads are resized to the number of
 * layers before they are written.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationClip.h"

namespace Engine {

// Returns -1 for a layer out of range as well as for an unknown name; of several states with one
// name, the first is found.
int Animator::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= int(m_layers.size())) return -1;
    const auto& states = m_layers[layer].states;
    for (int i = 0; i < int(states.size()); ++i)
        if (states[i].name == name) return i;
    return -1;
}

// A negative layer searches all layers.
bool Animator::HasState(std::string_view state, int layer) const {
    if (layer >= 0) return FindState(layer, state) >= 0;
    for (int l = 0; l < int(m_layers.size()); ++l)
        if (FindState(l, state) >= 0) return true;
    return false;
}

void Animator::Enter(int layer, int state, float seconds) {
    m_playheads.resize(m_layers.size());
    // The frame number keeps LateUpdate from adding this frame's delta to a time that was just
    // set.
    m_playheads[layer] = {state, seconds, Time::FrameCount()};
}

void Animator::OnEnable() {
    m_playheads.resize(m_layers.size());
    for (int l = 0; l < int(m_layers.size()); ++l) {
        // A layer that is already in a state keeps it and its time.
        if (m_playheads[l].state >= 0 || m_layers[l].states.empty()) continue;
        // An unknown default state falls back to the first in the list.
        int state = FindState(l, m_layers[l].defaultState);
        Enter(l, state >= 0 ? state : 0, 0);
    }
    Pose();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Takes the first layer that has the state. If none does, the layer stays negative, FindState
    // returns -1 and the warning below follows.
    if (layer < 0)
        for (int l = 0; l < int(m_layers.size()) && layer < 0; ++l)
            if (FindState(l, stateName) >= 0) layer = l;
    const int state = FindState(layer, stateName);
    if (state < 0) {
        Log::Warning("Animator on '" + gameObject().Name() + "': no state '" +
                     std::string(stateName) + "' in layer " + std::to_string(layer));
        return;
    }
    m_playheads.resize(m_layers.size());
    const AnimatorState& s = m_layers[layer].states[state];
    const float length = s.clip ? s.clip->Length() : 0;
    // kKeepTime leaves a state that is already current untouched and starts another one from 0.
    // Other values are a fraction of the clip: 0.5 of a 2-second clip enters at 1 second.
    if (normalizedTime == kKeepTime) {
        if (m_playheads[layer].state == state) return;
        Enter(layer, state, 0);
    } else {
        Enter(layer, state, normalizedTime * length);
    }
    Pose();
}

std::string Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= int(m_playheads.size()) || m_playheads[layer].state < 0) return {};
    return m_layers[layer].states[m_playheads[layer].state].name;
}

float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= int(m_playheads.size()) || m_playheads[layer].state < 0) return 0;
    const AnimatorState& s = m_layers[layer].states[m_playheads[layer].state];
    const float length = s.clip ? s.clip->Length() : 0;
    // Not wrapped, so a looping state can go above 1: 3 seconds into a 2-second clip gives 1.5.
    return length > 0 ? m_playheads[layer].time / length : 0;
}

void Animator::LateUpdate() {
    m_playheads.resize(m_layers.size());
    for (int l = 0; l < int(m_layers.size()); ++l) {
        Playhead& head = m_playheads[l];
        if (head.state < 0 || head.startFrame == Time::FrameCount()) continue;
        const AnimatorState& s = m_layers[l].states[head.state];
        head.time += Time::DeltaTime() * s.speed * m_speed;
        const float length = s.clip ? s.clip->Length() : 0;
        // A layer changes state at most once per update; if the time carried over also exceeds the
        // next state's clip, that one is left on a later update.
        if (!s.loop && head.time >= length && !s.next.empty()) {
            const int next = FindState(l, s.next);
            // With an unknown `next` the layer stays in this state, and Pose holds the clip's last
            // pose.
            if (next < 0) continue;
            // The clip's last pose stays on whatever the next state does not animate.
            if (s.clip) s.clip->Sample(gameObject(), length);
            // The overshoot carries over: at 1.05 seconds of a 1-second clip, the next state
            // starts at 0.05. The -1 stands for no start frame to sit out.
            head = {next, head.time - length, -1};
        }
    }
    Pose();
}

void Animator::Pose() {
    for (int l = 0; l < int(m_playheads.size()); ++l) {
        const Playhead& head = m_playheads[l];
        if (head.state < 0) continue;
        const AnimatorState& s = m_layers[l].states[head.state];
        if (!s.clip) continue;
        const float length = s.clip->Length();
        float t = head.time;
        // The state's `loop` decides here, and the clip's own wrap mode is not consulted. A
        // looping clip of length 0 goes to the clamp, as fmod by 0 would give NaN.
        if (s.loop && length > 0) t = std::fmod(t, length);
        else t = std::min(t, length);
        s.clip->Sample(gameObject(), t);
    }
}

}  // namespace Engine

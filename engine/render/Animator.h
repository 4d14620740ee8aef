#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AnimationClip;

/// A named state of an animator layer: the clip it plays and what follows its end.
struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // null: the state poses nothing
    float speed = 1;
    /// Loops the clip; otherwise the state ends with the clip.
    bool loop = false;
    /// The state entered when a non-looping state ends; empty: hold the last pose.
    std::string next;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("loop", loop);
        v("next", next);
    }
};

/// A layer of states, one of which is current. Layers pose in order, so a later layer wins on
/// the properties both animate.
struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    /// Entered when the animator is first enabled; empty: the first state.
    std::string defaultState;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("states", states);
        v("defaultState", defaultState);
    }
};

/// An animation state machine: named states on layers, switched at once by `Play`. Poses
/// are applied after every frame's updates, layer by layer.
class Animator : public Component {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    template <class V>
    void Fields(V& v) {
        v("m_layers", m_layers);
        v("m_speed", m_speed);
    }

    std::vector<AnimatorLayer> m_layers;
    /// Multiplies every state's speed.
    float m_speed = 1;

    /// Switches `layer` (-1: the first layer that has the state) to `state` at once, at
    /// `normalizedTime` (0 = start, 1 = end). With `kKeepTime`, a state that is already current
    /// goes on and another starts at 0. An unknown state or layer is logged and ignored.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

    /// The current state's name on a layer; empty for none.
    std::string CurrentState(int layer = 0) const;
    /// Time in the current state as a fraction of its clip's length (not wrapped).
    float NormalizedTime(int layer = 0) const;
    bool HasState(std::string_view state, int layer = -1) const;

    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Playhead {
        int state = -1;
        float time = 0;  // seconds in the state
        int64_t startFrame = -1;
    };
    int FindState(int layer, std::string_view name) const;
    void Enter(int layer, int state, float seconds);
    void Pose();

    std::vector<Playhead> m_playheads;
};

}  // namespace Engine

#pragma once

#include <string>

#include "engine/core/PersistentCall.h"

namespace Engine {

/// A call a scene binds to the events of one name in the clips of an `AnimationPlayer`.
struct AnimationEventBinding : PersistentCall {
    /// The clip event's name.
    std::string event;

    template <class V>
    void Fields(V& v) {
        v("event", event);
        PersistentCall::Fields(v);
    }
};

}  // namespace Engine

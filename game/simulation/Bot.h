#pragma once

#include "engine/core/Time.h"

namespace Tarvo {

/// A player for headless runs. It acts through the same pointer events a finger makes, once
/// per frame before the frame runs; `EndScreenPlayer` leaves the end-of-level screen for it.
class Bot {
public:
    virtual ~Bot() = default;
    /// A new level attempt has loaded.
    virtual void BeginAttempt() = 0;
    virtual void Act() = 0;
    /// Whether it takes the end-of-level screen's continue offer (a rewarded video).
    virtual bool TakesContinue() const { return true; }

protected:
    /// Seconds of game time the coming frame will take: the last frame's, or 1/60 before any.
    static float FrameSeconds() {
        const float dt = Engine::Time::DeltaTime();
        return dt > 0 ? dt : 1.0f / 60.0f;
    }
};

}  // namespace Tarvo

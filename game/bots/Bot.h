#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/bots/RingKeys.h"

namespace Tarvo {

class GameController;

/// A player for headless runs. It acts through the same pointer events a finger makes, once
/// per frame before the frame runs; `EndScreenPlayer` leaves the end-of-level screen for it.
class Bot {
public:
    virtual ~Bot() = default;
    /// A new level attempt has loaded.
    virtual void BeginAttempt() = 0;
    virtual void Act() = 0;

    /// Takes a continue offer with probability `p_rate` (0 to 1), drawn once for each level
    /// from a generator of its own seeded with `p_seed`, so that its choices leave the game's
    /// random draws as they are. Until this is called it takes every offer.
    void SetContinueRate(double p_rate, uint64_t p_seed);
    /// Whether it takes the continue offer (a rewarded video) of the current level's
    /// end-of-level screen.
    bool TakesContinue() const;

    /// Plays with the turning keys, sent to `p_sink`, rather than a finger on the ring, where
    /// it turns the ring at all (the idle bot only touches to start).
    virtual void PlayByKeys(RingKeys::Sink p_sink) { static_cast<void>(p_sink); }

protected:
    /// Seconds of game time the coming frame will take: the last frame's, or 1/60 before any.
    static float FrameSeconds() {
        const float dt = Engine::Time::DeltaTime();
        return dt > 0 ? dt : 1.0f / 60.0f;
    }

private:
    double _continueRate = 1;
    // The choice for the level it was drawn for; drawn when first asked about a level.
    mutable uint64_t _choices = 0;
    mutable Engine::Ref<GameController> _choiceFor;
    mutable bool _takes = true;
};

}  // namespace Tarvo

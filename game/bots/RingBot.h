#pragma once

#include <optional>

#include "game/bots/Bot.h"
#include "game/gameplay/LevelView.h"
#include "game/bots/RingFinger.h"
#include "game/bots/RingKeys.h"

namespace Tarvo {

/// A bot that plays with one finger on the ring (`RingFinger`), turning it no faster than a
/// finger can: each frame it reads the level (`LevelView`), lifts the finger once the level is
/// decided, touches to start play, and then turns toward the angle that its own way of seeing
/// the lines aims at.
class RingBot : public Bot {
public:
    void BeginAttempt() final;
    void Act() final;
    void PlayByKeys(RingKeys::Sink p_sink) final { _keys.emplace(std::move(p_sink)); }

protected:
    explicit RingBot(float p_maxDegreesPerSecond) : _maxDegreesPerSecond(p_maxDegreesPerSecond) {}

    /// A new attempt: forgets what it saw and planned in the last.
    virtual void Restart() = 0;
    /// The angle to turn the ring toward in the coming frame of `p_frame` seconds, in which it
    /// turns at most `p_most` degrees, the ring standing at `p_angle`.
    virtual float Aim(float p_angle, float p_frame, float p_most) = 0;

    const LevelView& View() const { return _view; }
    /// The ring's angle the finger asked for in the last frame.
    float Asked() const { return _asked; }

private:
    float _maxDegreesPerSecond;
    LevelView _view;
    RingFinger _finger;
    std::optional<RingKeys> _keys;
    float _asked = 0;
};

}  // namespace Tarvo

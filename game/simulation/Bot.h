#pragma once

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
};

}  // namespace Tarvo

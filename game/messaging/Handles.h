#pragma once

namespace Tarvo {

/// An ordered list of event record types.
template <class... Events>
struct EventList {};

/// Marks every class that names the records it handles, so the bus can tell "handles nothing"
/// from "names two lists that clash".
struct HandlesTag {};

/// Names the event records a subscriber handles, in the order `Subscribe` registers them:
/// `class GameController : public Engine::Component, public Handles<KillEvent, EndLevelEvent>`.
/// The class declares one public `void HandleEvent(const KillEvent&)` per record; inherited
/// handlers count (bring hidden ones in with `using Base::HandleEvent;`). A subclass that
/// handles more records than its base re-declares the whole list:
/// `using HandledEvents = EventList<KillEvent, EndLevelEvent, SelectSkinEvent>;`.
template <class... Events>
class Handles : public HandlesTag {
public:
    using HandledEvents = EventList<Events...>;
};

}  // namespace Tarvo
